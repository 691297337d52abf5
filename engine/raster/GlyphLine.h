#pragma once
// One line of text laid out from its glyphs' metrics: pens advance by the font's own fractional
// advances and kerning, so that small sizes keep even gaps, and the line's picture spans every
// glyph's extent and every advance.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

// A glyph as the font library lays it out at one pixel size.
struct GlyphMetrics {
    int minX = 0, maxX = 0;   // the extent it takes, from the pen
    int advance = 0;          // whole pixels, as the font library renders a line
    float exactAdvance = 0;   // the font's own advance at this size, in fractions of a pixel
};

// The kerning of glyph pairs, read once from a font opened at one large size and scaled to the
// size laid out; found, not computed, so that laying out a line allocates nothing.
class KerningPairs {
public:
    // The kerning of a pair in whole pixels at the metrics size (0 where it does not kern).
    using PairKerning = std::function<int(char32_t left, char32_t right)>;

    void Reset(int metricsSize);
    // Reads the kerning of a glyph met for the first time with itself and every glyph met before.
    void Learn(char32_t codepoint, const PairKerning& pairKerning);
    // The kerning between two glyphs at a pixel size, in fractions of a pixel.
    float At(char32_t left, char32_t right, int pixelSize) const;

private:
    int metricsSize_ = 0;
    std::unordered_map<std::uint64_t, int> pairs_;  // the pairs that kern, at the metrics size
    std::vector<char32_t> learned_;                 // the glyphs whose pairs are in pairs_
};

// The pens of one line, glyph by glyph, from the first at 0.
class PenWalk {
public:
    // The pen of the next glyph, after the kerning between it and the one before.
    float Add(const GlyphMetrics& glyph, float kerning);
    // The width of the line's picture, in whole pixels.
    int width() const;
    // Where the first pen is in the picture (past the ink of a glyph reaching left of its pen).
    float penStart() const { return -minX_; }

private:
    float pen_ = 0, minX_ = 0, maxX_ = 0;
};

}  // namespace engine
