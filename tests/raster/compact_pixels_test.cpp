// Untinted pixels kept compactly must give back every pixel exactly, whatever form they fit.
#include "engine/raster/CompactPixels.h"
#include "tests/raster/PixelBuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

TEST(CompactPixels, GivesBackEveryPixelInTheFewestBytes) {
    constexpr int kWidth = 13, kHeight = 5;
    using Rgba = std::array<std::uint8_t, 4>;
    struct Case {
        const char* what;
        engine::ChannelShifts layout;
        std::function<Rgba(int x, int y)> pixel;
        int bytesPerPixel;
    } cases[] = {
        {"grey and opaque", test::kArgb,
         [](int x, int y) { const auto v = static_cast<std::uint8_t>(x * 17 + y); return Rgba{v, v, v, 255}; }, 1},
        {"one colour under a varying alpha", test::kArgb,
         [](int x, int y) { return Rgba{255, 255, 255, static_cast<std::uint8_t>(x * 19 + y * 3)}; }, 1},
        {"grey with alpha", test::kRgba,
         [](int x, int y) { const auto v = static_cast<std::uint8_t>(x * 7); return Rgba{v, v, v, static_cast<std::uint8_t>(y * 60)}; }, 2},
        {"coloured", test::kArgb,
         [](int x, int y) { return Rgba{static_cast<std::uint8_t>(x * 9), 40, static_cast<std::uint8_t>(y * 30), 255}; }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The source is wider than what is kept, as the shared scratch surface is.
        test::PixelBuffer from(kWidth + 3, kHeight, c.layout);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth + 3; ++x) {
                const Rgba p = x < kWidth ? c.pixel(x, y) : Rgba{1, 2, 3, 4};
                from.Set(x, y, p[0], p[1], p[2], p[3]);
            }
        const engine::CompactPixels kept(from.span(), kWidth, kHeight);
        EXPECT_EQ(kept.bytes(), static_cast<std::size_t>(kWidth * kHeight * c.bytesPerPixel));
        std::vector<std::uint32_t> row(kWidth);
        for (int y = 0; y < kHeight; ++y) {
            kept.Expand(y, 2, kWidth - 2, row.data());
            for (int x = 2; x < kWidth; ++x) ASSERT_EQ(row[x - 2], from.At(x, y)) << "at " << x << ", " << y;
        }
    }
}

// A flat picture with a few soft bands and specks, as the background tile is, is kept as runs and
// still gives back every pixel and every table entry exactly, from any column; a gradient is not.
TEST(CompactPixels, LongRunsOfOneValueAreKeptAsRuns) {
    constexpr int kWidth = 300, kHeight = 40;
    using Rgba = std::array<std::uint8_t, 4>;
    struct Case {
        const char* what;
        std::function<Rgba(int x, int y)> pixel;
        bool runs;
    } cases[] = {
        {"flat grey with bands and specks",
         [](int x, int y) {
             std::uint8_t v = 176;
             if (y >= 10 && y < 20) v = static_cast<std::uint8_t>(176 + x / 60);  // a haze band in steps
             if (x == 123 && y == 5) v = 250;                                       // a speck
             return Rgba{v, v, v, static_cast<std::uint8_t>(x == kWidth - 1 ? 128 : 255)};
         },
         true},
        {"one colour under an alpha with long runs", [](int x, int) { return Rgba{255, 255, 255, static_cast<std::uint8_t>(x / 100)}; },
         true},
        {"a gradient", [](int x, int y) { const auto v = static_cast<std::uint8_t>(x + y); return Rgba{v, v, v, 255}; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::PixelBuffer from(kWidth, kHeight, test::kArgb);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgba p = c.pixel(x, y);
                from.Set(x, y, p[0], p[1], p[2], p[3]);
            }
        const engine::CompactPixels kept(from.span(), kWidth, kHeight);
        ASSERT_GT(kept.valueBytes(), 0);
        EXPECT_EQ(kept.runs(), c.runs);
        if (c.runs) {
            EXPECT_LT(kept.bytes(), static_cast<std::size_t>(kWidth * kHeight) / 4);
        }
        // The table entry of a value is the value's pixel turned about, so each lookup is checked.
        std::vector<std::uint32_t> table(65536);
        for (unsigned v = 0; v < table.size(); ++v) table[v] = ~kept.PixelOfValue(v);
        std::vector<std::uint32_t> pixels(kWidth), looked(kWidth);
        for (const int x : {0, 1, 59, 60, 61, 123, 299}) {
            const int count = kWidth - x;
            for (int y = 0; y < kHeight; ++y) {
                kept.Expand(y, x, count, pixels.data());
                kept.TableRow(y, x, count, table.data(), looked.data());
                for (int i = 0; i < count; ++i) {
                    ASSERT_EQ(pixels[i], from.At(x + i, y)) << "at " << x + i << ", " << y;
                    ASSERT_EQ(looked[i], ~from.At(x + i, y)) << "at " << x + i << ", " << y;
                }
            }
        }
    }
}

namespace {
std::string Stored(const engine::CompactPixels& pixels) {
    std::string bytes;
    pixels.AppendStored(bytes);
    return bytes;
}

void ExpectSamePixels(const engine::CompactPixels& got, const engine::CompactPixels& want) {
    ASSERT_EQ(got.width(), want.width());
    ASSERT_EQ(got.height(), want.height());
    EXPECT_EQ(got.opaque(), want.opaque());
    EXPECT_EQ(got.runs(), want.runs());
    EXPECT_TRUE(got.valueKind() == want.valueKind());
    std::vector<std::uint32_t> a(static_cast<std::size_t>(want.width())), b(a.size());
    for (int y = 0; y < want.height(); ++y) {
        got.Expand(y, 0, want.width(), a.data());
        want.Expand(y, 0, want.width(), b.data());
        ASSERT_EQ(a, b) << "row " << y;
    }
}
}  // namespace

// A flat picture is made without its pixels exactly as the constructor makes it from them: the
// same form, runs or bytes, down to the stored bytes.
TEST(CompactPixels, AFlatPictureIsKeptAsIfMadeFromItsFullPixels) {
    struct Case {
        const char* what;
        engine::ChannelShifts layout;
        std::array<std::uint8_t, 4> rgba;
        int width, height;
    } cases[] = {
        {"grey and opaque, wide: runs", test::kArgb, {200, 200, 200, 255}, 300, 6},
        {"a colour under part alpha", test::kRgba, {0, 3, 10, 158}, 64, 5},
        {"narrower than a run is worth: bytes", test::kArgb, {255, 255, 255, 255}, 20, 4},
        {"rows longer than one run holds", test::kArgb, {9, 9, 9, 255}, 70000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::PixelBuffer full(c.width, c.height, c.layout);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) full.Set(x, y, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
        const engine::CompactPixels made(full.span(), c.width, c.height);
        const engine::CompactPixels flat = engine::CompactPixels::Flat(full.At(0, 0), c.layout, c.width, c.height);
        ExpectSamePixels(flat, made);
        EXPECT_EQ(Stored(flat), Stored(made));
    }
}

// What a start reads from disk: every form comes back as it was stored.
TEST(CompactPixels, StoredBytesMakeTheSamePictureAgain) {
    constexpr int kWidth = 300, kHeight = 9;
    using Rgba = std::array<std::uint8_t, 4>;
    const std::function<Rgba(int, int)> pictures[] = {
        [](int x, int y) { const auto v = static_cast<std::uint8_t>(x * 3 + y); return Rgba{v, v, v, 255}; },
        [](int x, int) { return Rgba{255, 255, 255, static_cast<std::uint8_t>(x / 100)}; },  // runs
        [](int x, int y) { const auto v = static_cast<std::uint8_t>(x); return Rgba{v, v, v, static_cast<std::uint8_t>(y * 20)}; },
        [](int x, int y) { return Rgba{static_cast<std::uint8_t>(x), 40, static_cast<std::uint8_t>(y), 255}; },
    };
    for (const auto& pixel : pictures) {
        test::PixelBuffer from(kWidth, kHeight, test::kArgb);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgba p = pixel(x, y);
                from.Set(x, y, p[0], p[1], p[2], p[3]);
            }
        const engine::CompactPixels kept(from.span(), kWidth, kHeight);
        const std::string bytes = Stored(kept);
        const char* problem = "unset";
        const auto back = engine::CompactPixels::FromStored({bytes.begin(), bytes.end()}, problem);
        ASSERT_NE(back, nullptr) << problem;
        EXPECT_EQ(problem, nullptr);
        ExpectSamePixels(*back, kept);
    }
}

// Stored bytes that do not add up are refused, whatever their hash said: nothing read from them
// can reach past a row.
TEST(CompactPixels, StoredBytesThatDoNotAddUpAreRefused) {
    // Runs of a one-byte form: the fixed part (ten 32-bit fields), then the runs, then each row's first.
    constexpr std::size_t kHead = 40, kRunsField = 36, kWidthField = 28, kFormField = 0, kShiftGField = 16;
    const engine::CompactPixels kept = engine::CompactPixels::Flat(0xFF404040u, test::kArgb, 100, 3);
    ASSERT_TRUE(kept.runs());
    const std::string good = Stored(kept);
    const auto put32 = [](std::string& s, std::size_t at, std::uint32_t v) { std::memcpy(s.data() + at, &v, 4); };
    const auto put16 = [](std::string& s, std::size_t at, std::uint16_t v) { std::memcpy(s.data() + at, &v, 2); };
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"cut inside the fixed part", [](std::string& s) { s.resize(kHead - 1); }},
        {"cut inside the runs", [](std::string& s) { s.resize(s.size() - 1); }},
        {"a byte too many", [](std::string& s) { s.push_back('\0'); }},
        {"an unknown form", [&](std::string& s) { put32(s, kFormField, 9); }},
        {"no width", [&](std::string& s) { put32(s, kWidthField, 0); }},
        {"two channels in one place", [&](std::string& s) { put32(s, kShiftGField, 16); }},
        {"more runs said than stored", [&](std::string& s) { put32(s, kRunsField, 4); }},
        {"a run of no pixels", [&](std::string& s) { put16(s, kHead + 2, 0); }},
        {"a row longer than the picture", [&](std::string& s) { put16(s, kHead + 2, 101); }},
        {"a value no byte holds", [&](std::string& s) { put16(s, kHead, 300); }},
        {"rows out of order", [&](std::string& s) { put32(s, kHead + 3 * 4 + 4, 3); }},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        const char* problem = nullptr;
        EXPECT_EQ(engine::CompactPixels::FromStored({bytes.begin(), bytes.end()}, problem), nullptr) << c.what;
        EXPECT_NE(problem, nullptr) << c.what;
    }
}
