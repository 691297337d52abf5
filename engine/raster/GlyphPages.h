#pragma once
// Where rendered glyphs go in the pages of one pixel size: each glyph's ink is cut from its
// picture and laid in one row a page, with a clear column between glyphs for renderers that
// filter. Pages measure powers of two, so that texture coordinates of whole pixels are exact.
#include "engine/raster/PixelSpan.h"

namespace engine {

// The rows and columns of a region whose alpha is not zero; empty (all zero) without ink.
PixelRect InkBounds(const PixelSpan& picture, const PixelRect& region);

// Where one glyph's ink goes: on the newest page, or at the start of a new page of the size given.
struct GlyphSlot {
    bool newPage = false;
    int pageWidth = 0, pageHeight = 0;
    PixelRect source;                 // the ink's place in the page
    float u0 = 0, u1 = 0, v1 = 0;     // the same as texture coordinates (v0 is 0: one row a page)
};

class GlyphShelves {
public:
    // A page is one row of glyphs at least about this many wide, and never wider than the
    // largest page, unless one glyph is.
    static constexpr int kGlyphsPerPageRow = 8;
    static constexpr int kLargestPageWidth = 2048;

    explicit GlyphShelves(int lineHeight);

    // Where ink of this size goes next. Nothing moves until the slot is taken: a page that
    // cannot be made leaves the shelves as they were.
    GlyphSlot Next(int inkWidth, int inkHeight) const;
    // The slot's new page has been made.
    void OpenPage(const GlyphSlot& slot);
    // The slot's ink has been copied: the next glyph goes past it.
    void Fill(const GlyphSlot& slot);

private:
    int lineHeight_;
    int pageWidth_;                       // the width a new page takes at least
    int openWidth_ = 0, openHeight_ = 0;  // the newest page, 0 by 0 before the first
    int shelfX_ = 0;                      // its next free column
};

int PowerOfTwoAtLeast(int n);

}  // namespace engine
