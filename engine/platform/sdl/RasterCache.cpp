#include "engine/platform/sdl/RasterCache.h"

#include "engine/core/Log.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <unistd.h>

namespace engine {
namespace {
// Entries are read only on the machine that wrote them, so the header is in its own byte order.
constexpr char kMagic[8] = {'D', 'L', 'R', 'A', 'S', 'T', '0', '1'};
struct EntryHeader {
    char magic[8];
    Uint32 format;
    Sint32 requestedWidth;  // the width in the entry's name
    Sint32 width;
    Sint32 height;
    std::uint64_t svgHash;
    std::uint64_t pixelHash;
};
constexpr int kLargestSide = 16384;

std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 32;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    return x;
}

bool ReadWhole(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::uint64_t PixelHash(const SDL_Surface& surface) {
    const std::size_t row = static_cast<std::size_t>(surface.w) * 4;
    std::uint64_t h = 0;
    for (int y = 0; y < surface.h; ++y)
        h = Mix(h ^ HashBytes(static_cast<const Uint8*>(surface.pixels) + static_cast<std::size_t>(y) * surface.pitch, row));
    return h;
}
}  // namespace

std::uint64_t HashBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ Mix(word)) * 0x9E3779B97F4A7C15ull;
    }
    std::uint64_t tail = 0;
    for (std::size_t k = 0; i + k < size; ++k) tail |= static_cast<std::uint64_t>(bytes[i + k]) << (8 * k);
    return Mix((h ^ Mix(tail)) * 0x9E3779B97F4A7C15ull);
}

std::filesystem::path RasterCacheFolderFor(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) return {};
    std::filesystem::path folder = dataFolder.lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "data/" names "data"
    if (!folder.has_filename() || folder.filename() == "." || folder.filename() == "..")
        folder = std::filesystem::absolute(folder).lexically_normal();
    if (!folder.has_filename()) return {};  // the root has nothing beside it
    return folder.parent_path() / (folder.filename().string() + "-cache");
}

std::filesystem::path RasterCache::EntryFile(const std::filesystem::path& svgFile, int width, Uint32 format) const {
    const std::string name = svgFile.lexically_normal().string();
    char file[64];
    std::snprintf(file, sizeof file, "%016llx-%d-%08x.raster", static_cast<unsigned long long>(HashBytes(name.data(), name.size())),
                  width, static_cast<unsigned>(format));
    return folder_ / file;
}

SDL_Surface* RasterCache::Read(const std::filesystem::path& entry, std::uint64_t svgHash, int width, Uint32 format) const {
    std::ifstream in(entry, std::ios::binary);
    if (!in) return nullptr;  // not cached yet
    EntryHeader header{};
    const auto damaged = [&](const char* why) -> SDL_Surface* {
        Log::Warning("the cached picture {} is damaged ({}): it is drawn again from its SVG", entry.string(), why);
        return nullptr;
    };
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return damaged("short header");
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return damaged("not a cached picture");
    if (header.format != format || header.requestedWidth != width) return damaged("wrong size or format for its name");
    if (header.svgHash != svgHash) return nullptr;  // the SVG has changed since: stale, drawn again
    if (header.width <= 0 || header.width > kLargestSide || header.height <= 0 || header.height > kLargestSide)
        return damaged("impossible size");
    // Checked before the pixels are allocated, so a damaged header cannot ask for a huge picture.
    std::error_code ec;
    const std::uintmax_t expected = sizeof header + static_cast<std::uintmax_t>(header.width) * static_cast<std::uintmax_t>(header.height) * 4;
    const std::uintmax_t size = std::filesystem::file_size(entry, ec);
    if (ec || size < expected) return damaged("short pixels");
    if (size > expected) return damaged("extra bytes");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, header.width, header.height, 32, format);
    if (!surface) return nullptr;
    const std::streamsize row = static_cast<std::streamsize>(header.width) * 4;
    auto* pixels = static_cast<char*>(surface->pixels);
    bool complete = true;
    if (surface->pitch == row) {  // one read of the whole picture, not one per row through the stream's buffer
        complete = static_cast<bool>(in.read(pixels, row * header.height));
    } else {
        for (int y = 0; y < header.height && complete; ++y)
            complete = static_cast<bool>(in.read(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch, row));
    }
    if (!complete || PixelHash(*surface) != header.pixelHash) {
        SDL_FreeSurface(surface);
        return damaged(!complete ? "short pixels" : "pixels altered");
    }
    return surface;
}

void RasterCache::Write(const std::filesystem::path& entry, std::uint64_t svgHash, int width, const SDL_Surface& surface) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // Written aside and renamed into place, so a reader never sees half an entry.
    std::filesystem::path part = entry;
    part += ".part" + std::to_string(getpid());
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        EntryHeader header{};
        std::memcpy(header.magic, kMagic, sizeof kMagic);
        header.format = surface.format->format;
        header.requestedWidth = width;
        header.width = surface.w;
        header.height = surface.h;
        header.svgHash = svgHash;
        header.pixelHash = PixelHash(surface);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        for (int y = 0; y < surface.h; ++y)
            out.write(static_cast<const char*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch,
                      static_cast<std::streamsize>(surface.w) * 4);
        if (out.flush()) {
            out.close();
            std::filesystem::rename(part, entry, ec);
            if (!ec) return;
        }
    }
    std::filesystem::remove(part, ec);
    if (std::exchange(writeWarned_, true)) return;
    Log::Warning("the picture cache {} cannot be written: pictures are rasterised at every start", folder_.string());
}

SDL_Surface* RasterCache::Rasterise(const std::filesystem::path& svgFile, int width, Uint32 format) {
    std::string svg;
    if (!ReadWhole(svgFile, svg)) {
        SDL_SetError("%s cannot be read", svgFile.string().c_str());
        return nullptr;
    }
    const std::uint64_t svgHash = HashBytes(svg.data(), svg.size());
    const std::filesystem::path entry = folder_.empty() ? std::filesystem::path() : EntryFile(svgFile, width, format);
    if (!entry.empty()) {
        if (SDL_Surface* cached = Read(entry, svgHash, width, format)) {
            ++hits_;
            return cached;
        }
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
    if (surface && !entry.empty()) Write(entry, svgHash, width, *surface);
    return surface;
}

}  // namespace engine
