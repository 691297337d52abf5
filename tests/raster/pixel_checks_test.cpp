// Whether a picture is opaque or of one value decides how it is kept and drawn: the answer must
// come from its own pixels, never from the padding past each row.
#include "engine/raster/PixelChecks.h"
#include "tests/raster/PixelBuffer.h"

#include <gtest/gtest.h>

#include <functional>

TEST(PixelChecks, OpaqueAndFlatAreAnsweredFromThePicturesOwnPixels) {
    constexpr int kWidth = 6, kHeight = 4;
    constexpr std::uint32_t kAlpha = 0xFF000000u;
    struct Case {
        const char* what;
        std::function<void(test::PixelBuffer&)> paint;
        std::uint32_t alphaMask;
        bool opaque, flat;
    } cases[] = {
        {"one opaque colour", [](test::PixelBuffer&) {}, kAlpha, true, true},
        {"opaque shades", [](test::PixelBuffer& p) { p.Set(kWidth - 1, 0, 9, 9, 9, 255); }, kAlpha, true, false},
        {"one translucent pixel in the last row",
         [](test::PixelBuffer& p) { p.Set(kWidth - 1, kHeight - 1, 40, 50, 60, 254); }, kAlpha, false, false},
        {"no alpha channel at all", [](test::PixelBuffer& p) { p.Set(2, 1, 1, 2, 3, 0); }, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::PixelBuffer pixels(kWidth, kHeight, test::kArgb);  // its padding is neither opaque nor alike
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels.Set(x, y, 40, 50, 60, 255);
        c.paint(pixels);
        EXPECT_EQ(engine::IsOpaque(pixels.span(), c.alphaMask), c.opaque);
        EXPECT_EQ(engine::IsFlat(pixels.span()), c.flat);
    }
}
