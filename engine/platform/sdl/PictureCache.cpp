#include "engine/platform/sdl/PictureCache.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kMinRasterWidth = 8;
constexpr int kMaxRasterWidth = 4096;
constexpr int kProbeWidth = 64;  // enough to tell the proportions of all but needle-thin pictures
constexpr int kSoftDiscSize = 64;

bool EndsWithSvg(const std::string& path) {
    return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

SDL_Surface* LoadSvgSurface(const std::string& file, int width) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    return surface;
}
}  // namespace

int SvgRasterWidth(float neededWidth) {
    if (!(neededWidth > kMinRasterWidth)) return kMinRasterWidth;
    const double steps = std::ceil(4.0 * std::log2(neededWidth / kMinRasterWidth) - 1e-9);
    const double width = std::ceil(kMinRasterWidth * std::exp2(steps / 4.0) - 1e-6);
    return static_cast<int>(std::min<double>(width, kMaxRasterWidth));
}

PictureCache::~PictureCache() {
    for (auto& [path, picture] : pictures_) {
        if (picture.texture) SDL_DestroyTexture(picture.texture);
        for (const Raster& r : picture.rasters) SDL_DestroyTexture(r.texture);
    }
    if (softDisc_) SDL_DestroyTexture(softDisc_);
}

SDL_Texture* PictureCache::Upload(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

bool PictureCache::Load(const std::string& path, Picture& picture) {
    const auto file = Resources::FileOf(path, "");
    if (!file) {
        Log::Error("picture \"{}\" is not a valid resource path", path);
        return false;
    }
    picture.svg = EndsWithSvg(path);
    if (picture.svg) {
        // A small raster tells the picture's proportions without paying for a full-size one.
        SDL_Surface* probe = LoadSvgSurface(file->string(), kProbeWidth);
        if (!probe) {
            Log::Error("picture \"{}\" could not be loaded: {}", path, SDL_GetError());
            return false;
        }
        picture.aspect = static_cast<float>(probe->h) / static_cast<float>(probe->w);
        SDL_FreeSurface(probe);
        return true;
    }
    SDL_Surface* surface = IMG_Load(file->string().c_str());
    if (!surface || !(picture.texture = Upload(surface))) {
        Log::Error("picture \"{}\" could not be loaded: {}", path, SDL_GetError());
        return false;
    }
    return true;
}

SDL_Texture* PictureCache::Rasterise(const std::string& path, Picture& picture, int width) {
    const auto file = Resources::FileOf(path, "");
    SDL_Surface* surface = LoadSvgSurface(file->string(), width);
    SDL_Texture* texture = surface ? Upload(surface) : nullptr;
    if (!texture) {
        Log::Error("picture \"{}\" could not be rasterised at {} pixels: {}", path, width, SDL_GetError());
        picture.failed = true;
        return nullptr;
    }
    ++rasterised_;
    const auto at = std::lower_bound(picture.rasters.begin(), picture.rasters.end(), width,
                                     [](const Raster& r, int w) { return r.width < w; });
    picture.rasters.insert(at, Raster{width, texture});
    return texture;
}

SDL_Texture* PictureCache::Get(const std::string& path, float drawnWidth, float drawnHeight) {
    auto [it, inserted] = pictures_.try_emplace(path);
    Picture& picture = it->second;
    if (inserted && !Load(path, picture)) picture.failed = true;
    if (picture.failed) return nullptr;
    if (!picture.svg) return picture.texture;

    // Wide enough that both drawn sides get at least one texel per pixel.
    const float needed = std::max(std::abs(drawnWidth), std::abs(drawnHeight) / picture.aspect);
    const int width = SvgRasterWidth(needed);
    for (const Raster& r : picture.rasters)
        if (r.width == width) return r.texture;
    return Rasterise(path, picture, width);
}

SDL_Texture* PictureCache::SoftDisc() {
    if (softDisc_) return softDisc_;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSoftDiscSize, kSoftDiscSize, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return nullptr;
    const float radius = kSoftDiscSize / 2.0f;
    for (int y = 0; y < kSoftDiscSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kSoftDiscSize; ++x) {
            const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
            const float alpha = std::clamp(1.0f - d, 0.0f, 1.0f);
            row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, static_cast<Uint8>(alpha * alpha * 255.0f + 0.5f));
        }
    }
    softDisc_ = Upload(surface);
    if (softDisc_) SDL_SetTextureBlendMode(softDisc_, SDL_BLENDMODE_BLEND);
    return softDisc_;
}

}  // namespace engine
