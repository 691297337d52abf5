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
