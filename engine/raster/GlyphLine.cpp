#include "engine/raster/GlyphLine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::uint64_t PairKey(char32_t left, char32_t right) { return (static_cast<std::uint64_t>(left) << 32) | right; }
}  // namespace

void KerningPairs::Reset(int metricsSize) {
    metricsSize_ = metricsSize;
    pairs_.clear();
    learned_.clear();
}

void KerningPairs::Learn(char32_t codepoint, const PairKerning& pairKerning) {
    if (std::find(learned_.begin(), learned_.end(), codepoint) != learned_.end()) return;
    learned_.push_back(codepoint);
    for (const char32_t other : learned_) {
        if (const int k = pairKerning(codepoint, other)) pairs_[PairKey(codepoint, other)] = k;
        if (const int k = pairKerning(other, codepoint)) pairs_[PairKey(other, codepoint)] = k;
    }
}

float KerningPairs::At(char32_t left, char32_t right, int pixelSize) const {
    const auto it = pairs_.find(PairKey(left, right));
    if (it == pairs_.end()) return 0;
    return static_cast<float>(it->second) * static_cast<float>(pixelSize) / static_cast<float>(metricsSize_);
}

float PenWalk::Add(const GlyphMetrics& glyph, float kerning) {
    pen_ += kerning;
    minX_ = std::min(minX_, pen_ + static_cast<float>(glyph.minX));
    maxX_ = std::max(maxX_, pen_ + std::max(static_cast<float>(glyph.maxX), glyph.exactAdvance));
    const float pen = pen_;
    pen_ += glyph.exactAdvance;
    return pen;
}

int PenWalk::width() const { return static_cast<int>(std::ceil(maxX_ - minX_)); }

}  // namespace engine
