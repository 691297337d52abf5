// Untinted pixels kept compactly must give back every pixel exactly, whatever form they fit.
#include "engine/raster/CompactPixels.h"
#include "tests/raster/PixelBuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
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
