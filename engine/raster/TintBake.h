#pragma once
// Re-colours a picture's pixels with a tint, as SDL's colour modulation and blending would at each
// copy, so that the copy itself needs neither. Runs four pixels at a time where SSE2 is there.
#include "engine/raster/PixelSpan.h"

#include <cstdint>

namespace engine {

// A colour and opacity multiplied into a picture, in the bytes SDL's colour modulation uses.
struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Tint&) const = default;
};

// How a bake writes its pixels.
struct BakeOptions {
    bool toHasAlpha = true;        // the target keeps each pixel's alpha; else that byte is zero
    bool premultiply = false;      // colours times their alpha as well, for adding
    const Tint* under = nullptr;   // laid over this opaque colour
    bool alphaOpaque = false;      // without toHasAlpha, that byte is 255: for a format with alpha shown opaque
};

// Writes the `area` of `from` (32-bit with alpha) tinted into `to` (the same
// channels, with or without alpha), byte for byte as SDL computes it: each channel times its tint
// over 255, rounded down; with `premultiply` (for adding), times its alpha over 255 as well; with
// `under`, laid over that opaque colour as SDL's alpha blend onto it would lay it. True when every
// pixel ends fully opaque.
bool BakeTint(const PixelSpan& from, const PixelRect& area, void* to, int toPitch, Tint tint, const BakeOptions& options);

}  // namespace engine
