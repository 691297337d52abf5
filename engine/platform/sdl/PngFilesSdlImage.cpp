// PNG files through SDL2_image, where it is linked whole: the page, whose SDL2_image has only the
// codecs it needs, or a build without its static archive or stb.
#include "engine/platform/sdl/PngFiles.h"

#include <SDL_image.h>

namespace engine {

SDL_Surface* LoadPng(const char* file) { return IMG_Load(file); }

bool SavePng(SDL_Surface& surface, const char* file) { return IMG_SavePNG(&surface, file) == 0; }

}  // namespace engine
