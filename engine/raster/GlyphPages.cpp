#include "engine/raster/GlyphPages.h"

#include <algorithm>
#include <cstdint>

namespace engine {

int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

PixelRect InkBounds(const PixelSpan& picture, const PixelRect& region) {
    int x0 = region.x + region.width, y0 = region.y + region.height, x1 = -1, y1 = -1;
    for (int y = region.y; y < region.y + region.height; ++y) {
        const std::uint32_t* row = picture.Row(y);
        for (int x = region.x; x < region.x + region.width; ++x) {
            if (((row[x] >> picture.shifts.a) & 0xFFu) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    return x1 < 0 ? PixelRect{} : PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

GlyphShelves::GlyphShelves(int lineHeight)
    : lineHeight_(lineHeight), pageWidth_(std::min(PowerOfTwoAtLeast(kGlyphsPerPageRow * lineHeight), kLargestPageWidth)) {}

GlyphSlot GlyphShelves::Next(int inkWidth, int inkHeight) const {
    GlyphSlot slot;
    slot.pageWidth = openWidth_;
    slot.pageHeight = openHeight_;
    int x = shelfX_;
    if (shelfX_ + inkWidth > openWidth_ || inkHeight > openHeight_) {
        slot.newPage = true;
        slot.pageWidth = PowerOfTwoAtLeast(std::max(pageWidth_, inkWidth));
        slot.pageHeight = PowerOfTwoAtLeast(std::max(lineHeight_, inkHeight));
        x = 0;
    }
    slot.source = {x, 0, inkWidth, inkHeight};
    slot.u0 = static_cast<float>(x) / static_cast<float>(slot.pageWidth);
    slot.u1 = static_cast<float>(x + inkWidth) / static_cast<float>(slot.pageWidth);
    slot.v1 = static_cast<float>(inkHeight) / static_cast<float>(slot.pageHeight);
    return slot;
}

void GlyphShelves::OpenPage(const GlyphSlot& slot) {
    openWidth_ = slot.pageWidth;
    openHeight_ = slot.pageHeight;
    shelfX_ = 0;
}

void GlyphShelves::Fill(const GlyphSlot& slot) { shelfX_ = slot.source.x + slot.source.width + 1; }

}  // namespace engine
