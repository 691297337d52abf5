#include "engine/platform/sdl/RasterCache.h"

#include "engine/core/Log.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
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
// A drawn size: a raster scaled by SDL, so its key also names SDL's version (another may scale otherwise).
constexpr char kScaledMagic[8] = {'D', 'L', 'S', 'C', 'A', 'L', '0', '1'};
struct ScaledHeader {
    char magic[8];
    Uint32 format;
    Sint32 rasterWidth;
    Sint32 width;
    Sint32 height;
    Uint32 sourceOpaque;
    Uint32 reserved;
    std::uint64_t key;
    std::uint64_t pixelHash;
};

// Each step can be undone (the multiplier is odd), so two different words never mix to the same
// value.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 32;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    return x;
}

// Reads exactly `size` bytes, through interruptions and short reads.
bool ReadAll(int fd, void* into, std::size_t size) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::read(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ended before `size` bytes came, which counts as failure.
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const void* from, std::size_t size) {
    const auto* at = static_cast<const char*>(from);
    while (size > 0) {
        const ssize_t n = ::write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A file descriptor closed when it goes out of scope.
struct File {
    int fd;
    ~File() {
        if (fd >= 0) ::close(fd);
    }
};

// The whole file into `out`, whose capacity is reused.
bool ReadWhole(const char* file, std::string& out) {
    const File in{::open(file, O_RDONLY | O_CLOEXEC)};
    struct stat info {};
    // The size is taken once, before reading: a file that shrinks meanwhile fails in ReadAll, and
    // an empty one succeeds with an empty string.
    if (in.fd < 0 || ::fstat(in.fd, &info) != 0 || info.st_size < 0) return false;
    out.resize(static_cast<std::size_t>(info.st_size));
    return ReadAll(in.fd, out.data(), out.size());
}

std::uint64_t AreaHash(const Uint8* pixels, int pitch, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::uint64_t h = 0;
    for (int y = 0; y < height; ++y) h = Mix(h ^ HashBytes(pixels + static_cast<std::ptrdiff_t>(y) * pitch, row));
    return h;
}

std::uint64_t PixelHash(const SDL_Surface& surface) {
    return AreaHash(static_cast<const Uint8*>(surface.pixels), surface.pitch, surface.w, surface.h);
}

// Rows of `width` pixels from the file into pixels laid out `pitch` apart: one read when they are packed.
bool ReadRows(int fd, Uint8* pixels, int pitch, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    if (static_cast<std::size_t>(pitch) == row) return ReadAll(fd, pixels, row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        if (!ReadAll(fd, pixels + static_cast<std::ptrdiff_t>(y) * pitch, row)) return false;
    return true;
}

// The file's size against a header's picture: what is wrong with it, or null.
const char* SizeProblem(int fd, std::size_t headerSize, int width, int height) {
    const std::uintmax_t expected =
        headerSize + static_cast<std::uintmax_t>(width) * static_cast<std::uintmax_t>(height) * 4;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || static_cast<std::uintmax_t>(info.st_size) < expected) return "short pixels";
    if (static_cast<std::uintmax_t>(info.st_size) > expected) return "extra bytes";
    return nullptr;
}
}  // namespace

std::uint64_t HashBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The size is part of the seed because the tail is padded with zeros: without it, "a" and "a"
    // followed by a zero byte would hash alike.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ Mix(word)) * 0x9E3779B97F4A7C15ull;
    }
    std::uint64_t tail = 0;
    // The last 0 to 7 bytes, first byte lowest. For 11 bytes the loop takes 8, and the other three
    // are shifted by 0, 8 and 16 bits.
    for (std::size_t k = 0; i + k < size; ++k) tail |= static_cast<std::uint64_t>(bytes[i + k]) << (8 * k);
    return Mix((h ^ Mix(tail)) * 0x9E3779B97F4A7C15ull);
}

std::filesystem::path RasterCacheFolderFor(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) return {};
    // Works on the text of the path, so the folder need not exist: "a/x/../data/" becomes
    // "a/data/", and in the end "a/data-cache".
    std::filesystem::path folder = dataFolder.lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "data/" names "data"
    if (!folder.has_filename() || folder.filename() == "." || folder.filename() == "..")
        folder = std::filesystem::absolute(folder).lexically_normal();
    if (!folder.has_filename()) return {};  // the root has nothing beside it
    return folder.parent_path() / (folder.filename().string() + "-cache");
}

void RasterCache::NameEntry(const std::filesystem::path& svgFile, int width, Uint32 format) {
    // Looked up by the path as given but hashed in normal form, so two spellings such as
    // "a/./b.svg" and "a/b.svg" share their entries.
    auto known = nameHashes_.find(svgFile.native());
    if (known == nameHashes_.end()) {
        const std::string name = svgFile.lexically_normal().string();
        known = nameHashes_.emplace(svgFile.native(), HashBytes(name.data(), name.size())).first;
    }
    // The longest name is 45 characters, with an 11-character width, plus the terminator.
    char file[64];
    std::snprintf(file, sizeof file, "/%016llx-%d-%08x.raster", static_cast<unsigned long long>(known->second), width,
                  static_cast<unsigned>(format));
    entry_.assign(folder_.native());
    entry_.append(file);
}

SDL_Surface* RasterCache::Read(std::uint64_t svgHash, int width, Uint32 format) const {
    const File in{::open(entry_.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) return nullptr;  // not cached yet
    EntryHeader header{};
    const auto damaged = [&](const char* why) -> SDL_Surface* {
        Log::Warning("the cached picture {} is damaged ({}): it is drawn again from its SVG", entry_, why);
        return nullptr;
    };
    if (!ReadAll(in.fd, &header, sizeof header)) return damaged("short header");
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return damaged("not a cached picture");
    if (header.format != format || header.requestedWidth != width) return damaged("wrong size or format for its name");
    if (header.svgHash != svgHash) return nullptr;  // the SVG has changed since: stale, drawn again
    if (header.width <= 0 || header.width > kLargestSide || header.height <= 0 || header.height > kLargestSide)
        return damaged("impossible size");
    // Checked before the pixels are allocated, so a damaged header cannot ask for a huge picture.
    if (const char* problem = SizeProblem(in.fd, sizeof header, header.width, header.height)) return damaged(problem);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, header.width, header.height, 32, format);
    if (!surface) return nullptr;
    const bool complete = ReadRows(in.fd, static_cast<Uint8*>(surface->pixels), surface->pitch, header.width, header.height);
    if (!complete || PixelHash(*surface) != header.pixelHash) {
        SDL_FreeSurface(surface);
        return damaged(!complete ? "short pixels" : "pixels altered");
    }
    return surface;
}

void RasterCache::Write(std::uint64_t svgHash, int width, const SDL_Surface& surface) {
    EntryHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.format = surface.format->format;
    header.requestedWidth = width;
    header.width = surface.w;
    header.height = surface.h;
    header.svgHash = svgHash;
    header.pixelHash = PixelHash(surface);
    WriteEntry(&header, sizeof header, static_cast<const Uint8*>(surface.pixels), surface.pitch, surface.w, surface.h);
}

bool RasterCache::WriteEntry(const void* header, std::size_t headerSize, const Uint8* pixels, int pitch, int width,
                             int height) {
    // Written aside and renamed into place, so a reader never sees half an entry.
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".part%ld", static_cast<long>(getpid()));
    part_.assign(entry_);
    part_.append(suffix);
    const auto open = [&] { return ::open(part_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); };
    int fd = open();
    if (fd < 0 && errno == ENOENT) {  // the folder is made on the first write
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        fd = open();
    }
    if (fd >= 0) {
        const File out{fd};
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        bool written = WriteAll(out.fd, header, headerSize);
        for (int y = 0; y < height && written; ++y)
            written = WriteAll(out.fd, pixels + static_cast<std::ptrdiff_t>(y) * pitch, row);
        if (written && ::rename(part_.c_str(), entry_.c_str()) == 0) return true;
    }
    ::unlink(part_.c_str());
    if (!std::exchange(writeWarned_, true))
        Log::Warning("the picture cache {} cannot be written: pictures are rasterised at every start", folder_.string());
    return false;
}

void RasterCache::NameScaledEntry(const std::filesystem::path& svgFile, int rasterWidth, int width, int height,
                                  Uint32 format) {
    NameEntry(svgFile, rasterWidth, format);
    char size[48];
    std::snprintf(size, sizeof size, "-%dx%d.scaled", width, height);
    entry_.replace(entry_.size() - std::strlen(".raster"), std::string::npos, size);
}

bool RasterCache::ScaledKey(const std::filesystem::path& svgFile, std::uint64_t& key) {
    if (!ReadWhole(svgFile.c_str(), svg_)) return false;
    SDL_version sdl{};
    SDL_GetVersion(&sdl);
    const std::uint64_t version = (std::uint64_t{sdl.major} << 16) | (std::uint64_t{sdl.minor} << 8) | sdl.patch;
    key = Mix(HashBytes(svg_.data(), svg_.size()) ^ Mix(version + 1));
    return true;
}

bool RasterCache::ReadScaled(const std::filesystem::path& svgFile, int rasterWidth, SDL_Surface& into, int width,
                             int height, bool& sourceOpaque) {
    std::uint64_t key = 0;
    if (folder_.empty() || width > into.w || height > into.h || !ScaledKey(svgFile, key)) return false;
    NameScaledEntry(svgFile, rasterWidth, width, height, into.format->format);
    const File in{::open(entry_.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) return false;  // not kept yet
    const auto damaged = [&](const char* why) {
        Log::Warning("the cached picture {} is damaged ({}): it is drawn again from its SVG", entry_, why);
        return false;
    };
    ScaledHeader header{};
    if (!ReadAll(in.fd, &header, sizeof header)) return damaged("short header");
    if (std::memcmp(header.magic, kScaledMagic, sizeof kScaledMagic) != 0) return damaged("not a cached picture");
    if (header.format != into.format->format || header.rasterWidth != rasterWidth || header.width != width ||
        header.height != height)
        return damaged("wrong size or format for its name");
    if (header.key != key) return false;  // the SVG (or SDL) has changed since: stale, drawn again
    if (const char* problem = SizeProblem(in.fd, sizeof header, width, height)) return damaged(problem);
    auto* pixels = static_cast<Uint8*>(into.pixels);
    if (!ReadRows(in.fd, pixels, into.pitch, width, height)) return damaged("short pixels");
    if (AreaHash(pixels, into.pitch, width, height) != header.pixelHash) return damaged("pixels altered");
    sourceOpaque = header.sourceOpaque != 0;
    ++hits_;
    return true;
}

void RasterCache::WriteScaled(const std::filesystem::path& svgFile, int rasterWidth, const SDL_Surface& from, int width,
                              int height, bool sourceOpaque) {
    std::uint64_t key = 0;
    if (folder_.empty() || width > from.w || height > from.h || !ScaledKey(svgFile, key)) return;
    NameScaledEntry(svgFile, rasterWidth, width, height, from.format->format);
    ScaledHeader header{};
    std::memcpy(header.magic, kScaledMagic, sizeof kScaledMagic);
    header.format = from.format->format;
    header.rasterWidth = rasterWidth;
    header.width = width;
    header.height = height;
    header.sourceOpaque = sourceOpaque ? 1 : 0;
    header.key = key;
    const auto* pixels = static_cast<const Uint8*>(from.pixels);
    header.pixelHash = AreaHash(pixels, from.pitch, width, height);
    WriteEntry(&header, sizeof header, pixels, from.pitch, width, height);
}

// The caller owns the surface returned. The SVG is read even when its raster is cached, because
// its hash decides whether the entry still holds.
SDL_Surface* RasterCache::Rasterise(const std::filesystem::path& svgFile, int width, Uint32 format) {
    std::string& svg = svg_;
    if (!ReadWhole(svgFile.c_str(), svg)) {
        SDL_SetError("%s cannot be read", svgFile.string().c_str());
        return nullptr;
    }
    const std::uint64_t svgHash = HashBytes(svg.data(), svg.size());
    const bool cached = !folder_.empty();
    if (cached) {
        NameEntry(svgFile, width, format);
        if (SDL_Surface* surface = Read(svgHash, width, format)) {
            ++hits_;
            return surface;
        }
    }
    // Also counts pictures drawn with the cache off and those that then fail to rasterise.
    ++misses_;
    // The stream reads straight from `svg` without copying it, so the string must stay unchanged
    // until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    // Converted before writing, so that the stored format matches the one in the entry's name. If
    // conversion fails, the result is null and nothing is written.
    if (surface && surface->format->format != format) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (surface && cached) Write(svgHash, width, *surface);
    return surface;
}

}  // namespace engine
