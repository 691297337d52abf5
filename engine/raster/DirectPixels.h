#pragma once
// Our own loops that draw a picture straight onto a surface's pixels, four at a time, computing
// byte for byte what SDL's software copies compute, without their pixel-at-a-time paths.
#include "engine/raster/CompactPixels.h"
#include "engine/raster/PixelSpan.h"
#include "engine/raster/TintBake.h"

#include <cstdint>

namespace engine {

// Adds the `source` part of `picture` onto `target` with its top left at (x, y), channel by
// channel, saturating at full: SDL's additive copy of an opaque picture. Both are 32-bit; every
// byte is added, so the picture's unused byte must be zero. The caller clips.
void AddPixels(const PixelSpan& picture, const PixelRect& source, const PixelSpan& target, int x, int y);

// Lays the `source` part of `picture`, whose alpha is in its top byte, over `target` as SDL's
// alpha blend does: untouched where clear, copied where opaque, else each side times its weight,
// shifted down, summed. The caller clips.
void BlendPixels(const PixelSpan& picture, const PixelRect& source, const PixelSpan& target, int x, int y);

// As BlendPixels, with each pixel's alpha first times `opacity` over 255 (rounded down), for a
// picture with alpha of its own drawn at an opacity. `row` is scratch room for `source.width`
// pixels. The caller clips.
void BlendPixelsAt(const PixelSpan& picture, const PixelRect& source, const PixelSpan& target, int x, int y,
                   std::uint8_t opacity, std::uint32_t* row);

// Lays the `source` part of an opaque `picture` over `target` at one `opacity` for all of it,
// byte for byte as SDL blits an opaque picture under an alpha modulation on x86 (its MMX loops):
// each colour byte moves from the target's towards the picture's by their difference times the
// opacity, shifted down, and at an opacity of 128 onto a target whose colours fill its low three
// bytes, the two are averaged. The target's other byte is kept, with `alphaMask` set in it. Both
// are 32-bit, in the channels of `target.shifts`. The caller clips.
void FadePixels(const PixelSpan& picture, const PixelRect& source, const PixelSpan& target, int x, int y,
                std::uint8_t opacity, std::uint32_t alphaMask);

// Copies the `source` part of `picture` onto `target` with its top left at (x, y). The caller clips.
void CopyPixels(const PixelSpan& picture, const PixelRect& source, const PixelSpan& target, int x, int y);

// How a picture tinted on its way is drawn.
enum class TintedAs {
    Added,    // colours times alpha, added (AddPixels)
    Blended,  // colour and alpha, blended (BlendPixels)
    Over,     // laid over an opaque colour and written as it is
};

// Tints the `source` part of `untinted` (32-bit with alpha) and draws it onto `target` at (x, y) in
// the same pass, row by row: exactly BakeTint's pixels drawn by the loops above, without a tinted
// copy of the whole picture. `under` is the colour an Over draw is laid on; `row` is scratch room
// for `source.width` pixels. The caller clips.
void DrawTinted(const PixelSpan& untinted, const PixelRect& source, const PixelSpan& target, int x, int y, Tint tint,
                TintedAs how, const Tint& under, std::uint32_t* row);

// Each pixel of `values` (one row, 32-bit with alpha) tinted into `table` as
// DrawTinted tints it on its way with `how`: colours times alpha for Added, colour and alpha for
// Blended, laid over `under` for Over.
void TintTable(const PixelSpan& values, Tint tint, TintedAs how, const Tint& under, std::uint32_t* table);

// Draws `count` pixels of row `y` from column `x` of a picture kept as values of one or two bytes
// (see CompactPixels) onto row `out` of the target, each value's pixel taken from `table`: the
// pixels DrawTinted draws, without tinting each one again. `row` is scratch room for `count` pixels.
void DrawTintedValues(const CompactPixels& values, int y, int x, int count, const std::uint32_t* table, TintedAs how,
                      std::uint32_t* out, std::uint32_t* row);

}  // namespace engine
