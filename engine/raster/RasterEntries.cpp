#include "engine/raster/RasterEntries.h"

#include "engine/core/Log.h"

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
    std::uint32_t format;
    std::int32_t requestedWidth;  // the width in the entry's name
    std::int32_t width;
    std::int32_t height;
    std::uint64_t svgHash;
    std::uint64_t pixelHash;
};
constexpr int kLargestSide = 16384;
// A picture as drawn: a raster scaled to the size the screen shows it at.
constexpr char kScaledMagic[8] = {'D', 'L', 'S', 'C', 'A', 'L', '0', '1'};
struct ScaledHeader {
    char magic[8];
    std::uint32_t format;
    std::int32_t rasterWidth;
    std::int32_t width;
    std::int32_t height;
    std::uint32_t sourceOpaque;
    std::uint32_t reserved;
    std::uint64_t key;
    std::uint64_t pixelHash;
};
// A drawn size kept compactly: the same header, its hash over the stored bytes.
constexpr char kCompactMagic[8] = {'D', 'L', 'C', 'M', 'P', 'T', '0', '1'};
// No compact picture of a side this long is larger than its full pixels.
constexpr std::uintmax_t kLargestCompactBytes = std::uintmax_t{kLargestSide} * kLargestSide * 4 + 4096;

std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 32;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    return x;
}

// Moves exactly `size` bytes through `io` (read or write), through interruptions and short moves.
template <typename Byte, typename Io>
bool MoveAll(int fd, Byte* at, std::size_t size, Io io) {
    while (size > 0) {
        const ssize_t n = io(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, void* into, std::size_t size) { return MoveAll(fd, static_cast<char*>(into), size, ::read); }

bool WriteAll(int fd, const void* from, std::size_t size) {
    return MoveAll(fd, static_cast<const char*>(from), size, ::write);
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
    if (in.fd < 0 || ::fstat(in.fd, &info) != 0 || info.st_size < 0) return false;
    out.resize(static_cast<std::size_t>(info.st_size));
    return ReadAll(in.fd, out.data(), out.size());
}

std::uint64_t PixelHash(const PixelSpan& pixels) {
    const std::size_t row = static_cast<std::size_t>(pixels.width) * 4;
    std::uint64_t h = 0;
    for (int y = 0; y < pixels.height; ++y) h = Mix(h ^ HashBytes(pixels.Row(y), row));
    return h;
}

// The span's rows from the file: one read when they are packed.
bool ReadRows(int fd, const PixelSpan& into) {
    const std::size_t row = static_cast<std::size_t>(into.width) * 4;
    if (static_cast<std::size_t>(into.pitch) == row)
        return ReadAll(fd, into.pixels, row * static_cast<std::size_t>(into.height));
    for (int y = 0; y < into.height; ++y)
        if (!ReadAll(fd, into.Row(y), row)) return false;
    return true;
}

bool WriteRows(int fd, const PixelSpan& pixels) {
    const std::size_t row = static_cast<std::size_t>(pixels.width) * 4;
    bool written = true;
    for (int y = 0; y < pixels.height && written; ++y) written = WriteAll(fd, pixels.Row(y), row);
    return written;
}

// The file's size against a header's picture: what is wrong with it, or null. Checked before the
// pixels are allocated, so a damaged header cannot ask for a huge picture.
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

std::uint64_t ScaledEntryKey(std::uint64_t sourceHash, std::uint64_t scalerVersion) {
    return Mix(sourceHash ^ Mix(scalerVersion + 1));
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

bool RasterEntries::ReadSource(const std::filesystem::path& file) { return ReadWhole(file.c_str(), source_); }

void RasterEntries::Name(const std::filesystem::path& svgFile, int width, std::uint32_t format) {
    auto known = nameHashes_.find(svgFile.native());
    if (known == nameHashes_.end()) {
        const std::string name = svgFile.lexically_normal().string();
        known = nameHashes_.emplace(svgFile.native(), HashBytes(name.data(), name.size())).first;
    }
    char file[64];
    std::snprintf(file, sizeof file, "/%016llx-%d-%08x.raster", static_cast<unsigned long long>(known->second), width,
                  static_cast<unsigned>(format));
    entry_.assign(folder_.native());
    entry_.append(file);
}

bool RasterEntries::Read(std::uint64_t svgHash, int width, std::uint32_t format, PixelMaker& make) const {
    const File in{::open(entry_.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) return false;  // not cached yet
    EntryHeader header{};
    const auto damaged = [&](const char* why) {
        Log::Warning("the cached picture {} is damaged ({}): it is drawn again from its SVG", entry_, why);
        return false;
    };
    if (!ReadAll(in.fd, &header, sizeof header)) return damaged("short header");
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return damaged("not a cached picture");
    if (header.format != format || header.requestedWidth != width) return damaged("wrong size or format for its name");
    if (header.svgHash != svgHash) return false;  // the SVG has changed since: stale, drawn again
    if (header.width <= 0 || header.width > kLargestSide || header.height <= 0 || header.height > kLargestSide)
        return damaged("impossible size");
    if (const char* problem = SizeProblem(in.fd, sizeof header, header.width, header.height)) return damaged(problem);
    const PixelSpan surface = make.Make(header.width, header.height);
    if (!surface.pixels) return false;
    const bool complete = ReadRows(in.fd, surface);
    if (!complete || PixelHash(surface) != header.pixelHash) return damaged(!complete ? "short pixels" : "pixels altered");
    return true;
}

void RasterEntries::Write(std::uint64_t svgHash, int width, std::uint32_t format, const PixelSpan& surface) {
    EntryHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.format = format;
    header.requestedWidth = width;
    header.width = surface.width;
    header.height = surface.height;
    header.svgHash = svgHash;
    header.pixelHash = PixelHash(surface);
    WriteEntry(&header, sizeof header, [&](int fd) { return WriteRows(fd, surface); });
}

void RasterEntries::NameScaled(const std::filesystem::path& svgFile, int rasterWidth, int width, int height,
                               std::uint32_t format) {
    Name(svgFile, rasterWidth, format);
    char size[48];
    std::snprintf(size, sizeof size, "-%dx%d.scaled", width, height);
    entry_.replace(entry_.size() - std::strlen(".raster"), std::string::npos, size);
}

bool RasterEntries::ReadScaled(std::uint64_t key, int rasterWidth, std::uint32_t format, const PixelSpan& into,
                               bool& sourceOpaque) const {
    const File in{::open(entry_.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) return false;  // not kept yet
    const auto damaged = [&](const char* why) {
        Log::Warning("the cached picture {} is damaged ({}): it is drawn again from its SVG", entry_, why);
        return false;
    };
    ScaledHeader header{};
    if (!ReadAll(in.fd, &header, sizeof header)) return damaged("short header");
    if (std::memcmp(header.magic, kScaledMagic, sizeof kScaledMagic) != 0) return damaged("not a cached picture");
    if (header.format != format || header.rasterWidth != rasterWidth || header.width != into.width ||
        header.height != into.height)
        return damaged("wrong size or format for its name");
    if (header.key != key) return false;  // the source (or the scaler) has changed since: stale, drawn again
    if (const char* problem = SizeProblem(in.fd, sizeof header, into.width, into.height)) return damaged(problem);
    if (!ReadRows(in.fd, into)) return damaged("short pixels");
    if (PixelHash(into) != header.pixelHash) return damaged("pixels altered");
    sourceOpaque = header.sourceOpaque != 0;
    return true;
}

void RasterEntries::WriteScaled(std::uint64_t key, int rasterWidth, std::uint32_t format, const PixelSpan& from,
                                bool sourceOpaque) {
    ScaledHeader header{};
    std::memcpy(header.magic, kScaledMagic, sizeof kScaledMagic);
    header.format = format;
    header.rasterWidth = rasterWidth;
    header.width = from.width;
    header.height = from.height;
    header.sourceOpaque = sourceOpaque ? 1 : 0;
    header.key = key;
    header.pixelHash = PixelHash(from);
    WriteEntry(&header, sizeof header, [&](int fd) { return WriteRows(fd, from); });
}

template <class Body>
void RasterEntries::WriteEntry(const void* header, std::size_t headerSize, Body writeBody) {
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
        if (WriteAll(out.fd, header, headerSize) && writeBody(out.fd) && ::rename(part_.c_str(), entry_.c_str()) == 0)
            return;
    }
    ::unlink(part_.c_str());
    if (std::exchange(writeWarned_, true)) return;
    Log::Warning("the picture cache {} cannot be written: pictures are rasterised at every start", folder_.string());
}

void RasterEntries::NameCompact(const std::filesystem::path& svgFile, int rasterWidth, int width, int height,
                                std::uint32_t format) {
    NameScaled(svgFile, rasterWidth, width, height, format);
    entry_.replace(entry_.size() - std::strlen(".scaled"), std::string::npos, ".compact");
}

std::unique_ptr<CompactPixels> RasterEntries::ReadCompact(std::uint64_t key, int rasterWidth, std::uint32_t format,
                                                          int width, int height, bool& sourceOpaque) const {
    const File in{::open(entry_.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) return nullptr;  // not kept yet
    const auto damaged = [&](const char* why) {
        Log::Warning("the cached picture {} is damaged ({}): it is drawn again from its SVG", entry_, why);
        return nullptr;
    };
    ScaledHeader header{};
    struct stat info {};
    if (!ReadAll(in.fd, &header, sizeof header)) return damaged("short header");
    if (std::memcmp(header.magic, kCompactMagic, sizeof kCompactMagic) != 0) return damaged("not a cached picture");
    if (header.format != format || header.rasterWidth != rasterWidth || header.width != width || header.height != height)
        return damaged("wrong size or format for its name");
    if (header.key != key) return nullptr;  // the source (or the scaler) has changed since: stale, drawn again
    if (::fstat(in.fd, &info) != 0 || static_cast<std::uintmax_t>(info.st_size) > kLargestCompactBytes)
        return damaged("impossible size");
    // Read into the buffer the picture then keeps, so that its values are not copied again.
    std::vector<std::uint8_t> stored(static_cast<std::size_t>(info.st_size) - sizeof header);
    if (!ReadAll(in.fd, stored.data(), stored.size())) return damaged("short pixels");
    if (HashBytes(stored.data(), stored.size()) != header.pixelHash) return damaged("pixels altered");
    const char* problem = nullptr;
    std::unique_ptr<CompactPixels> pixels = CompactPixels::FromStored(std::move(stored), problem);
    if (!pixels) return damaged(problem);
    if (pixels->width() != width || pixels->height() != height) return damaged("wrong size or format for its name");
    sourceOpaque = header.sourceOpaque != 0;
    return pixels;
}

void RasterEntries::WriteCompact(std::uint64_t key, int rasterWidth, std::uint32_t format, const CompactPixels& pixels,
                                 bool sourceOpaque) {
    stored_.clear();
    pixels.AppendStored(stored_);
    ScaledHeader header{};
    std::memcpy(header.magic, kCompactMagic, sizeof kCompactMagic);
    header.format = format;
    header.rasterWidth = rasterWidth;
    header.width = pixels.width();
    header.height = pixels.height();
    header.sourceOpaque = sourceOpaque ? 1 : 0;
    header.key = key;
    header.pixelHash = HashBytes(stored_.data(), stored_.size());
    WriteEntry(&header, sizeof header, [&](int fd) { return WriteAll(fd, stored_.data(), stored_.size()); });
}

}  // namespace engine
