// The page's PNG files go through SDL2_image, which the page links with only the codecs it needs.
#include "engine/platform/sdl/PngFiles.h"

#include <SDL_image.h>

namespace engine {

SDL_Surface* LoadPng(const char* file) { return IMG_Load(file); }

bool SavePng(SDL_Surface& surface, const char* file) { return IMG_SavePNG(&surface, file) == 0; }

}  // namespace engine
