// A glyph's ink is cut from its picture and laid on the pages of its size without overlapping,
// each on whole pixels whose texture coordinates are exact.
#include "engine/raster/GlyphPages.h"
#include "tests/raster/PixelBuffer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

TEST(GlyphPages, InkIsWhereAlphaIsInTheRegionOnly) {
    struct Case {
        const char* what;
        engine::ChannelShifts layout;
        std::vector<std::pair<int, int>> inked;  // pixels given alpha 1, the rest clear but coloured
        engine::PixelRect region, ink;
    } cases[] = {
        {"one pixel", test::kArgb, {{4, 2}}, {0, 0, 9, 5}, {4, 2, 1, 1}},
        {"corners of a box, alpha in the low byte", test::kRgba, {{2, 1}, {6, 3}}, {0, 0, 9, 5}, {2, 1, 5, 3}},
        {"ink outside the region is left out", test::kArgb, {{1, 1}, {7, 4}}, {3, 0, 6, 5}, {7, 4, 1, 1}},
        {"no ink", test::kRgba, {{0, 0}}, {2, 2, 4, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::PixelBuffer picture(9, 5, c.layout);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x) picture.Set(x, y, 255, 255, 255, 0);
        for (const auto& [x, y] : c.inked) picture.Set(x, y, 0, 0, 0, 1);
        EXPECT_EQ(engine::InkBounds(picture.span(), c.region), c.ink);
    }
}

// Line height 20: pages 256 wide (eight glyphs of the line's height) and 32 high.
TEST(GlyphPages, GlyphsFillARowWithAClearColumnThenOpenAPage) {
    engine::GlyphShelves shelves(20);
    struct Step {
        int width, height;
        bool newPage;
        int x, pageWidth, pageHeight;
    } steps[] = {
        {100, 18, true, 0, 256, 32},    // the first glyph opens the first page
        {100, 20, false, 101, 256, 32}, // beside it, past a clear column
        {60, 32, true, 0, 256, 32},     // 202 + 60 is past the row's end
        {40, 40, true, 0, 256, 64},     // taller than the page: a taller page
        {300, 10, true, 0, 512, 32},    // wider than any page: a page as wide as it
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        const engine::GlyphSlot slot = shelves.Next(s.width, s.height);
        EXPECT_EQ(slot.newPage, s.newPage);
        EXPECT_EQ(slot.source, (engine::PixelRect{s.x, 0, s.width, s.height}));
        EXPECT_EQ(slot.pageWidth, s.pageWidth);
        EXPECT_EQ(slot.pageHeight, s.pageHeight);
        EXPECT_FLOAT_EQ(slot.u0, static_cast<float>(s.x) / static_cast<float>(s.pageWidth));
        EXPECT_FLOAT_EQ(slot.u1, static_cast<float>(s.x + s.width) / static_cast<float>(s.pageWidth));
        EXPECT_FLOAT_EQ(slot.v1, static_cast<float>(s.height) / static_cast<float>(s.pageHeight));
        if (slot.newPage) shelves.OpenPage(slot);
        shelves.Fill(slot);
    }
}

TEST(GlyphPages, APageThatCouldNotBeMadeIsAskedForAgain) {
    engine::GlyphShelves shelves(20);
    const engine::GlyphSlot first = shelves.Next(10, 10);
    ASSERT_TRUE(first.newPage);
    // The page was not made: nothing moved, so the same glyph still asks for a new page.
    const engine::GlyphSlot again = shelves.Next(10, 10);
    EXPECT_TRUE(again.newPage);
    EXPECT_EQ(again.source, first.source);
}

TEST(GlyphPages, LargeSizesKeepPagesAtTheLargestWidth) {
    engine::GlyphShelves shelves(400);
    const engine::GlyphSlot slot = shelves.Next(200, 380);
    EXPECT_EQ(slot.pageWidth, engine::GlyphShelves::kLargestPageWidth);
    EXPECT_EQ(slot.pageHeight, 512);
}
