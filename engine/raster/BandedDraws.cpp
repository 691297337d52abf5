#include "engine/raster/BandedDraws.h"

#include <algorithm>

namespace engine {
namespace {
constexpr int kMinBandRows = 8;
}  // namespace

void BandedDraws::Begin(const PixelSpan& target) {
    if (!draws_.empty() && (target.pixels != target_.pixels || target.pitch != target_.pitch)) Run();
    target_ = target;
}

void BandedDraws::Hold(const BandedDraw& draw) {
    if (draw.source.width <= 0 || draw.source.height <= 0) return;
    if (draws_.empty()) top_ = draw.y, bottom_ = draw.y + draw.source.height;
    top_ = std::min(top_, draw.y);
    bottom_ = std::max(bottom_, draw.y + draw.source.height);
    const std::size_t width = static_cast<std::size_t>(draw.source.width);
    if ((draw.kind == BandedDraw::Kind::Values || draw.kind == BandedDraw::Kind::Tinted) && row_.size() < width) row_.resize(width);
    if (draw.kind == BandedDraw::Kind::Tinted && expanded_.size() < width) expanded_.resize(width);
    draws_.push_back(draw);
}

void BandedDraws::Run() {
    if (draws_.empty()) return;
    const int rows = std::max(kMinBandRows, bandBytes_ / std::max(1, target_.pitch));
    for (int top = top_; top < bottom_; top += rows) {
        const int bottom = std::min(bottom_, top + rows);
        for (const BandedDraw& draw : draws_) DrawRows(draw, top, bottom);
    }
    draws_.clear();
}

void BandedDraws::DrawRows(const BandedDraw& draw, int top, int bottom) {
    const int from = std::max(top, draw.y), to = std::min(bottom, draw.y + draw.source.height);
    if (from >= to) return;
    const PixelRect part{draw.source.x, draw.source.y + (from - draw.y), draw.source.width, to - from};
    switch (draw.kind) {
        case BandedDraw::Kind::Add: AddPixels(draw.picture, part, target_, draw.x, from); return;
        case BandedDraw::Kind::Blend: BlendPixels(draw.picture, part, target_, draw.x, from); return;
        case BandedDraw::Kind::Copy: CopyPixels(draw.picture, part, target_, draw.x, from); return;
        case BandedDraw::Kind::Faded: FadePixels(draw.picture, part, target_, draw.x, from, draw.opacity, draw.alphaMask); return;
        case BandedDraw::Kind::Values:
            for (int r = 0; r < part.height; ++r)
                DrawTintedValues(*draw.compact, part.y + r, part.x, part.width, draw.table, draw.how, target_.Row(from + r) + draw.x,
                                 row_.data());
            return;
        case BandedDraw::Kind::Tinted: {
            const PixelSpan given{expanded_.data(), part.width, 1, part.width * 4, draw.compact->shifts()};
            for (int r = 0; r < part.height; ++r) {
                draw.compact->Expand(part.y + r, part.x, part.width, expanded_.data());
                DrawTinted(given, {0, 0, part.width, 1}, target_, draw.x, from + r, draw.tint, draw.how, draw.under, row_.data());
            }
            return;
        }
    }
}

}  // namespace engine
