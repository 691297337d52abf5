// The desktop's PNG files go through stb, which Dear ImGui's package links already: SDL2_image's
// own loader reaches every codec it was built with, and their libraries would load at each start.
#include "engine/platform/sdl/PngFiles.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

SDL_Surface* LoadPng(const char* file) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file, &width, &height, &channels, STBI_rgb_alpha);
    if (!pixels) {
        SDL_SetError("%s cannot be read as a PNG picture: %s", file, stbi_failure_reason());
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        const int row = width * 4;
        for (int y = 0; y < height; ++y)
            SDL_memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch, pixels + y * row, row);
    }
    stbi_image_free(pixels);
    return surface;
}

bool SavePng(SDL_Surface& surface, const char* file) {
    const Uint32 format = surface.format->format;
    if (format != SDL_PIXELFORMAT_RGB24 && format != SDL_PIXELFORMAT_RGBA32) {
        // Other layouts are written with their alpha, as bytes in R, G, B, A order.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0);
        const bool saved = rgba && SavePng(*rgba, file);
        SDL_FreeSurface(rgba);
        return saved;
    }
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    const int channels = format == SDL_PIXELFORMAT_RGB24 ? 3 : 4;
    const int written = stbi_write_png(file, surface.w, surface.h, channels, surface.pixels, surface.pitch);
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    if (!written) SDL_SetError("%s cannot be written", file);
    return written != 0;
}

}  // namespace engine
