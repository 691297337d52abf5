// A line's pens follow the font's fractional advances and its kerning scaled to the size, and the
// line's picture holds every glyph's ink and advance.
#include "engine/raster/GlyphLine.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
struct Placed {
    engine::GlyphMetrics glyph;
    float kerning;  // between it and the glyph before
};

struct Laid {
    std::vector<float> pens;
    int width;
    float penStart;
};

Laid LayOut(const std::vector<Placed>& line) {
    engine::PenWalk walk;
    Laid laid{};
    for (const Placed& p : line) laid.pens.push_back(walk.Add(p.glyph, p.kerning));
    laid.width = walk.width();
    laid.penStart = walk.penStart();
    return laid;
}
}  // namespace

TEST(GlyphLine, PensAdvanceByFractionsAndKerning) {
    struct Case {
        const char* what;
        std::vector<Placed> line;
        std::vector<float> pens;
        int width;
        float penStart;
    } cases[] = {
        {"fractional advances add up unrounded",
         {{{0, 5, 5, 5.5f}, 0}, {{0, 6, 6, 6.25f}, 0}, {{0, 5, 5, 5.5f}, 0}}, {0, 5.5f, 11.75f}, 18, 0},
        {"kerning pulls the next glyph in",
         {{{0, 7, 7, 7.0f}, 0}, {{0, 7, 7, 7.0f}, -1.5f}}, {0, 5.5f}, 13, 0},
        {"ink left of the first pen widens the picture and moves the pen in",
         {{{-2, 4, 4, 4.0f}, 0}, {{0, 4, 4, 4.0f}, 0}}, {0, 4.0f}, 10, 2},
        {"ink past the last advance widens the picture",
         {{{0, 4, 4, 4.0f}, 0}, {{0, 9, 4, 4.0f}, 0}}, {0, 4.0f}, 13, 0},
        {"an empty line", {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Laid laid = LayOut(c.line);
        EXPECT_EQ(laid.pens, c.pens);
        EXPECT_EQ(laid.width, c.width);
        EXPECT_FLOAT_EQ(laid.penStart, c.penStart);
    }
}

TEST(GlyphLine, KerningIsReadOncePerPairAndScaledToTheSize) {
    std::vector<std::pair<char32_t, char32_t>> read;
    const engine::KerningPairs::PairKerning font = [&read](char32_t left, char32_t right) {
        read.emplace_back(left, right);
        return left == U'A' && right == U'V' ? -120 : left == U'V' && right == U'A' ? -80 : 0;
    };
    engine::KerningPairs pairs;
    pairs.Reset(2048);
    pairs.Learn(U'A', font);
    pairs.Learn(U'V', font);  // the pairs with A are read now, in both orders
    const std::size_t readSoFar = read.size();
    pairs.Learn(U'A', font);
    EXPECT_EQ(read.size(), readSoFar) << "a glyph learned again is read again";

    EXPECT_FLOAT_EQ(pairs.At(U'A', U'V', 32), -120.0f * 32 / 2048);
    EXPECT_FLOAT_EQ(pairs.At(U'V', U'A', 64), -80.0f * 64 / 2048);
    EXPECT_EQ(pairs.At(U'A', U'A', 32), 0.0f);
    EXPECT_EQ(pairs.At(U'A', U'W', 32), 0.0f);  // W was never met

    pairs.Reset(1024);
    EXPECT_EQ(pairs.At(U'A', U'V', 32), 0.0f) << "another metrics font keeps the old pairs";
}
