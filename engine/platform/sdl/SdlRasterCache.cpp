// RasterCache's SDL side: surfaces for the entries it reads, and SDL_image for the SVGs it draws.
#include "engine/platform/sdl/RasterCache.h"

#include "engine/platform/sdl/SdlPixelSpan.h"

#include <SDL_image.h>

#include <cstdint>
#include <string>

namespace engine {
namespace {
// An entry read into a surface of the format asked for; the surface is the caller's.
class SurfaceMaker final : public PixelMaker {
public:
    explicit SurfaceMaker(Uint32 format) : format_(format) {}
    PixelSpan Make(int width, int height) override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format_);
        return surface ? SpanOf(*surface) : PixelSpan{};
    }
    SDL_Surface* surface = nullptr;

private:
    Uint32 format_;
};
}  // namespace

bool RasterCache::ScaledKey(const std::filesystem::path& svgFile, std::uint64_t& key) {
    if (!entries_.ReadSource(svgFile)) return false;
    SDL_version sdl{};
    SDL_GetVersion(&sdl);
    const std::uint64_t version = (std::uint64_t{sdl.major} << 16) | (std::uint64_t{sdl.minor} << 8) | sdl.patch;
    const std::string& svg = entries_.source();
    key = ScaledEntryKey(HashBytes(svg.data(), svg.size()), version);
    return true;
}

bool RasterCache::ReadScaled(const std::filesystem::path& svgFile, int rasterWidth, SDL_Surface& into, int width,
                             int height, bool& sourceOpaque) {
    std::uint64_t key = 0;
    if (folder().empty() || width > into.w || height > into.h || !ScaledKey(svgFile, key)) return false;
    entries_.NameScaled(svgFile, rasterWidth, width, height, into.format->format);
    PixelSpan area = SpanOf(into);
    area.width = width;
    area.height = height;
    if (!entries_.ReadScaled(key, rasterWidth, into.format->format, area, sourceOpaque)) return false;
    ++hits_;
    return true;
}

void RasterCache::WriteScaled(const std::filesystem::path& svgFile, int rasterWidth, const SDL_Surface& from, int width,
                              int height, bool sourceOpaque) {
    std::uint64_t key = 0;
    if (folder().empty() || width > from.w || height > from.h || !ScaledKey(svgFile, key)) return;
    entries_.NameScaled(svgFile, rasterWidth, width, height, from.format->format);
    PixelSpan area = SpanOf(from);
    area.width = width;
    area.height = height;
    entries_.WriteScaled(key, rasterWidth, from.format->format, area, sourceOpaque);
}

std::unique_ptr<CompactPixels> RasterCache::ReadCompact(const std::filesystem::path& svgFile, int rasterWidth,
                                                        Uint32 format, int width, int height, bool& sourceOpaque) {
    std::uint64_t key = 0;
    if (folder().empty() || !ScaledKey(svgFile, key)) return nullptr;
    entries_.NameCompact(svgFile, rasterWidth, width, height, format);
    std::unique_ptr<CompactPixels> pixels = entries_.ReadCompact(key, rasterWidth, format, width, height, sourceOpaque);
    if (pixels) ++hits_;
    return pixels;
}

void RasterCache::WriteCompact(const std::filesystem::path& svgFile, int rasterWidth, Uint32 format,
                               const CompactPixels& pixels, bool sourceOpaque) {
    std::uint64_t key = 0;
    if (folder().empty() || !ScaledKey(svgFile, key)) return;
    entries_.NameCompact(svgFile, rasterWidth, pixels.width(), pixels.height(), format);
    entries_.WriteCompact(key, rasterWidth, format, pixels, sourceOpaque);
}

SDL_Surface* RasterCache::Rasterise(const std::filesystem::path& svgFile, int width, Uint32 format) {
    if (!entries_.ReadSource(svgFile)) {
        SDL_SetError("%s cannot be read", svgFile.string().c_str());
        return nullptr;
    }
    const std::string& svg = entries_.source();
    const std::uint64_t svgHash = HashBytes(svg.data(), svg.size());
    const bool cached = !entries_.folder().empty();
    if (cached) {
        entries_.Name(svgFile, width, format);
        SurfaceMaker made(format);
        if (entries_.Read(svgHash, width, format, made)) {
            ++hits_;
            return made.surface;
        }
        SDL_FreeSurface(made.surface);
    }
    ++misses_;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (surface && surface->format->format != format) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (surface && cached) entries_.Write(svgHash, width, surface->format->format, SpanOf(*surface));
    return surface;
}

}  // namespace engine
