#pragma once
// SDL surfaces and rectangles seen as the pixel spans and rectangles the pixel maths take.
#include "engine/raster/PixelSpan.h"

#include <SDL.h>

namespace engine {

inline ChannelShifts ShiftsOf(const SDL_PixelFormat& f) { return {f.Rshift, f.Gshift, f.Bshift, f.Ashift}; }

inline PixelSpan SpanOf(const SDL_Surface& s) { return {s.pixels, s.w, s.h, s.pitch, ShiftsOf(*s.format)}; }

inline PixelRect ToPixelRect(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace engine
