// Draws held and drawn band by band against the same draws made one after another, layers
// overlapping across band edges.
#include "engine/raster/BandedDraws.h"
#include "engine/raster/TintTables.h"
#include "tests/raster/PixelBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
using engine::BandedDraw;

void Fill(test::PixelBuffer& buffer, int width, int height, std::uint32_t seed, bool opaque) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const std::uint8_t alpha = opaque || x % 4 == 0 ? 255 : x % 4 == 1 ? 0 : static_cast<std::uint8_t>(seed >> 24);
            buffer.Set(x, y, static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed >> 16),
                       static_cast<std::uint8_t>(seed >> 4), alpha);
        }
}

// One draw made straight away, by the row loops the held draws use.
void DrawNow(const BandedDraw& d, const engine::PixelSpan& target) {
    std::vector<std::uint32_t> row(static_cast<std::size_t>(d.source.width)), given(row.size());
    switch (d.kind) {
        case BandedDraw::Kind::Add: engine::AddPixels(d.picture, d.source, target, d.x, d.y); break;
        case BandedDraw::Kind::Blend: engine::BlendPixels(d.picture, d.source, target, d.x, d.y); break;
        case BandedDraw::Kind::Copy: engine::CopyPixels(d.picture, d.source, target, d.x, d.y); break;
        case BandedDraw::Kind::Faded: engine::FadePixels(d.picture, d.source, target, d.x, d.y, d.opacity, d.alphaMask); break;
        case BandedDraw::Kind::Values:
            for (int r = 0; r < d.source.height; ++r)
                engine::DrawTintedValues(*d.compact, d.source.y + r, d.source.x, d.source.width, d.table, d.how,
                                         target.Row(d.y + r) + d.x, row.data());
            break;
        case BandedDraw::Kind::Tinted:
            for (int r = 0; r < d.source.height; ++r) {
                d.compact->Expand(d.source.y + r, d.source.x, d.source.width, given.data());
                engine::DrawTinted({given.data(), d.source.width, 1, d.source.width * 4, d.compact->shifts()},
                                   {0, 0, d.source.width, 1}, target, d.x, d.y + r, d.tint, d.how, d.under, row.data());
            }
            break;
    }
}
}  // namespace

TEST(BandedDraws, LayersDrawnBandByBandEqualLayersDrawnOneAfterAnother) {
    constexpr int kWidth = 23, kHeight = 61;
    test::PixelBuffer opaque(kWidth, kHeight, test::kArgb), seeThrough(kWidth, kHeight, test::kArgb),
        grey(kWidth, kHeight, test::kArgb);
    Fill(opaque, kWidth, kHeight, 7, true);
    Fill(seeThrough, kWidth, kHeight, 99, false);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) grey.Set(x, y, static_cast<std::uint8_t>(x * 11 + y), static_cast<std::uint8_t>(x * 11 + y),
                                                  static_cast<std::uint8_t>(x * 11 + y), static_cast<std::uint8_t>(y * 4));
    const engine::CompactPixels greyKept(grey.span(), kWidth, kHeight);  // two bytes a pixel: drawn from a table
    const engine::CompactPixels fullKept(seeThrough.span(), kWidth, kHeight);  // four: tinted pixel by pixel
    ASSERT_EQ(greyKept.valueBytes(), 2);
    ASSERT_EQ(fullKept.valueBytes(), 0);
    const engine::Tint tint{200, 120, 40, 180}, under{10, 20, 30, 255};
    engine::TintTables tables;
    const std::uint32_t* blendedTable = tables.For(greyKept, tint, engine::TintedAs::Blended, under);

    auto picture = [](BandedDraw::Kind kind, test::PixelBuffer& from, engine::PixelRect source, int x, int y) {
        BandedDraw d;
        d.kind = kind, d.picture = from.span(), d.source = source, d.x = x, d.y = y;
        return d;
    };
    auto faded = [&](test::PixelBuffer& from, engine::PixelRect source, int x, int y) {
        BandedDraw d = picture(BandedDraw::Kind::Faded, from, source, x, y);
        d.opacity = 77, d.alphaMask = 0xFF000000u;
        return d;
    };
    auto kept = [&](const engine::CompactPixels& from, const std::uint32_t* table, engine::TintedAs how, engine::PixelRect source,
                    int x, int y) {
        BandedDraw d;
        d.kind = table ? BandedDraw::Kind::Values : BandedDraw::Kind::Tinted;
        d.compact = &from, d.table = table, d.tint = tint, d.under = under, d.how = how, d.source = source, d.x = x, d.y = y;
        return d;
    };
    // A background copied in two parts, layers added and blended over it across many bands, a
    // thin column, a one-row strip, kept pictures tinted on their way and a picture faded over all.
    const std::vector<BandedDraw> draws = {
        picture(BandedDraw::Kind::Copy, opaque, {0, 5, kWidth, 40}, 0, 0),
        picture(BandedDraw::Kind::Copy, opaque, {0, 0, kWidth, 21}, 0, 40),
        kept(fullKept, nullptr, engine::TintedAs::Over, {2, 3, 10, 12}, 1, 30),
        picture(BandedDraw::Kind::Add, opaque, {3, 0, 17, 50}, 4, 6),
        picture(BandedDraw::Kind::Blend, seeThrough, {0, 0, 3, 61}, 20, 0),
        picture(BandedDraw::Kind::Blend, seeThrough, {1, 9, 20, 1}, 2, 17),
        kept(greyKept, blendedTable, engine::TintedAs::Blended, {0, 10, kWidth, 30}, 0, 25),
        kept(fullKept, nullptr, engine::TintedAs::Added, {5, 0, 9, 33}, 12, 11),
        picture(BandedDraw::Kind::Blend, seeThrough, {4, 4, 15, 45}, 6, 9),
        faded(opaque, {1, 2, 19, 52}, 3, 7),
    };

    test::PixelBuffer expected(kWidth, kHeight, test::kArgb);
    Fill(expected, kWidth, kHeight, 3, true);
    for (const BandedDraw& d : draws) DrawNow(d, expected.span());
    for (const int bandBytes : {1, 8 * 26 * 4 - 1, 1 << 20}) {  // 8-row bands, just under 26-row bands, one band
        test::PixelBuffer target(kWidth, kHeight, test::kArgb);
        Fill(target, kWidth, kHeight, 3, true);
        engine::BandedDraws banded(bandBytes);
        banded.Begin(target.span());
        for (const BandedDraw& d : draws) banded.Hold(d);
        EXPECT_FALSE(banded.empty());
        banded.Run();
        EXPECT_TRUE(banded.empty());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(target.At(x, y), expected.At(x, y)) << "band of " << bandBytes << " bytes, pixel " << x << "," << y;
    }
}

TEST(TintTables, ATableHeldForLaterDrawsIsNotReplaced) {
    test::PixelBuffer grey(4, 1, test::kArgb);
    for (int x = 0; x < 4; ++x) grey.Set(x, 0, static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(x * 60),
                                         static_cast<std::uint8_t>(x * 60), 255);
    const engine::CompactPixels kept(grey.span(), 4, 1);
    ASSERT_EQ(kept.valueBytes(), 1);
    const engine::Tint under{0, 0, 0, 255};
    auto tint = [](int i) { return engine::Tint{static_cast<std::uint8_t>(i * 40), 100, 100, 255}; };
    engine::TintTables tables;
    tables.HoldFromNow();
    std::vector<const std::uint32_t*> held;
    std::vector<std::vector<std::uint32_t>> copies;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(tables.CanGive(kept, tint(i), engine::TintedAs::Over, under));
        held.push_back(tables.For(kept, tint(i), engine::TintedAs::Over, under));
        copies.emplace_back(held.back(), held.back() + 256);
    }
    // Every table is held: a fifth tint must wait for the draws that read them.
    EXPECT_TRUE(tables.CanGive(kept, tint(2), engine::TintedAs::Over, under));
    EXPECT_FALSE(tables.CanGive(kept, tint(4), engine::TintedAs::Over, under));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(std::vector<std::uint32_t>(held[i], held[i] + 256), copies[i]) << i;
    tables.ReleaseHeld();
    EXPECT_TRUE(tables.CanGive(kept, tint(4), engine::TintedAs::Over, under));
    EXPECT_EQ(tables.For(kept, tint(4), engine::TintedAs::Over, under), held[0]);  // the oldest is replaced
}
