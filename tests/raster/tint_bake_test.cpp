// Tint baking four pixels at a time against the same arithmetic one pixel at a time, on plain
// buffers in both channel layouts.
#include "engine/raster/TintBake.h"
#include "tests/raster/PixelBuffer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
using std::uint32_t;
uint32_t Times(uint32_t v, uint32_t t) { return v * t / 255; }

// One pixel as SDL would tint it, written plainly from the rule rather than from the bake's code.
uint32_t Reference(uint32_t p, const engine::ChannelShifts& f, bool keepAlpha, bool alphaOpaque, engine::Tint t,
                   bool premultiply, const engine::Tint* under) {
    const uint32_t a = Times((p >> f.a) & 0xFF, t.a);
    uint32_t c[3] = {Times((p >> f.r) & 0xFF, t.r), Times((p >> f.g) & 0xFF, t.g), Times((p >> f.b) & 0xFF, t.b)};
    const uint32_t u[3] = {under ? under->r : 0u, under ? under->g : 0u, under ? under->b : 0u};
    for (int i = 0; i < 3; ++i) {
        if (premultiply) c[i] = Times(c[i], a);
        if (under) c[i] = a == 0 ? u[i] : a == 255 ? c[i] : (c[i] * a >> 8) + (u[i] * (255 - a) >> 8);
    }
    return (c[0] << f.r) | (c[1] << f.g) | (c[2] << f.b) | ((keepAlpha ? a : alphaOpaque ? 255u : 0u) << f.a);
}
}  // namespace

TEST(TintBake, EveryModeAndLayoutMatchesThePerPixelRule) {
    const engine::Tint under{40, 90, 200, 255};
    struct Case {
        const char* what;
        engine::ChannelShifts layout;
        bool keepAlpha, premultiply, over, alphaOpaque;
    } cases[] = {
        {"tinted with alpha", test::kArgb, true, false, false, false},
        {"opaque", test::kArgb, false, false, false, false},
        {"opaque, alpha byte 255", test::kArgb, false, false, false, true},
        {"premultiplied for adding", test::kArgb, false, true, false, false},
        {"premultiplied, alpha byte 255", test::kArgb, false, true, false, true},
        {"laid over a colour", test::kArgb, false, false, true, false},
        {"alpha in the low byte", test::kRgba, true, false, false, false},
        {"alpha in the low byte, laid over", test::kRgba, false, false, true, false},
        {"alpha in the low byte, premultiplied", test::kRgba, false, true, false, false},
        {"alpha in the low byte, opaque, alpha byte 255", test::kRgba, false, false, false, true},
    };
    // 13 wide: three groups of four and a pixel left over; alphas include clear, full and between.
    constexpr int kWidth = 13, kHeight = 3;
    for (const Case& c : cases) {
        test::PixelBuffer from(kWidth, kHeight, c.layout);
        std::uint32_t seed = 12345;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const std::uint8_t alpha = x % 5 == 0 ? 0 : x % 5 == 1 ? 255 : static_cast<std::uint8_t>(seed >> 24);
                from.Set(x, y, static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed >> 16),
                         static_cast<std::uint8_t>(seed >> 4), alpha);
            }
        for (const engine::Tint tint : {engine::Tint{255, 255, 255, 255}, engine::Tint{38, 28, 102, 226}, engine::Tint{0, 200, 7, 1}}) {
            std::vector<uint32_t> out(kWidth * kHeight, 0xDEADBEEF);
            const engine::Tint* laid = c.over ? &under : nullptr;
            engine::BakeTint(from.span(), {0, 0, kWidth, kHeight}, out.data(), kWidth * 4, tint,
                             {.toHasAlpha = c.keepAlpha, .premultiply = c.premultiply, .under = laid, .alphaOpaque = c.alphaOpaque});
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    ASSERT_EQ(out[y * kWidth + x], Reference(from.At(x, y), c.layout, c.keepAlpha, c.alphaOpaque, tint, c.premultiply, laid))
                        << fmt::format("{}, tint {},{},{},{}, pixel {},{}", c.what, tint.r, tint.g, tint.b, tint.a, x, y);
        }
    }
}

TEST(TintBake, TellsWhetherEveryPixelEndsOpaque) {
    test::PixelBuffer from(6, 1, test::kArgb);
    for (int x = 0; x < 6; ++x) from.At(x, 0) = 0xFF808080;
    std::vector<uint32_t> out(6);
    const engine::PixelSpan span = from.span();
    const engine::BakeOptions withAlpha{.toHasAlpha = true, .premultiply = false, .under = nullptr};
    EXPECT_TRUE(engine::BakeTint(span, {0, 0, 6, 1}, out.data(), 24, {255, 10, 10, 255}, withAlpha));
    EXPECT_FALSE(engine::BakeTint(span, {0, 0, 6, 1}, out.data(), 24, {255, 10, 10, 254}, withAlpha)) << "the tint's alpha";
    from.At(5, 0) = 0x80808080;  // in the pixel after the groups of four
    EXPECT_FALSE(engine::BakeTint(span, {0, 0, 6, 1}, out.data(), 24, {255, 255, 255, 255}, withAlpha)) << "the last pixel";
    const engine::Tint under{1, 2, 3, 255};
    const engine::BakeOptions laidOver{.toHasAlpha = false, .premultiply = false, .under = &under};
    EXPECT_TRUE(engine::BakeTint(span, {0, 0, 6, 1}, out.data(), 24, {255, 255, 255, 255}, laidOver)) << "laid over";
}
