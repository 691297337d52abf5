#pragma once
// PNG files in and out of SDL surfaces: pictures the game loads and the screenshots it writes.
// Beside the SVG rasteriser this is all the program asks of image files, so it needs no library
// that reads every other format.
#include <SDL.h>

namespace engine {

// The picture in `file` as a new surface (the caller's), or null with SDL's error set.
SDL_Surface* LoadPng(const char* file);
// Writes the surface to `file` (RGB24 pictures without alpha, others with it); false with SDL's
// error set.
bool SavePng(SDL_Surface& surface, const char* file);

}  // namespace engine
