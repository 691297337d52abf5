#pragma once
// Rasterised pictures kept on disk between launches: an entry is named after the picture's file,
// width and pixel format, and carries the hash of the source's bytes and of its own pixels, so
// that one whose source has changed (stale) or whose file is short, foreign or altered (damaged)
// is not read. Files go through buffers kept between calls, so that a picture needed again during
// play reads from disk without heap allocations.
#include "engine/raster/CompactPixels.h"
#include "engine/raster/PixelSpan.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A 64-bit hash of bytes, fast enough to check a full-screen picture on every load.
std::uint64_t HashBytes(const void* data, std::size_t size);

// What a scaled entry is keyed by: the source's bytes and the version of what scaled it.
std::uint64_t ScaledEntryKey(std::uint64_t sourceHash, std::uint64_t scalerVersion);

// The cache folder that goes with a data folder: beside it, named after it ("driftline" →
// "driftline-cache"), so clearing saved progress keeps the rasters and clearing the cache keeps
// the progress. Empty for an empty data folder.
std::filesystem::path RasterCacheFolderFor(const std::filesystem::path& dataFolder);

// Makes the pixels an entry is read into, once its header is known to be sound; a span without
// pixels when it cannot.
class PixelMaker {
public:
    virtual PixelSpan Make(int width, int height) = 0;

protected:
    ~PixelMaker() = default;
};

class RasterEntries {
public:
    RasterEntries() = default;
    explicit RasterEntries(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Where entries are read and written; empty: none.
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    const std::filesystem::path& folder() const { return folder_; }

    // Reads a source file whole into source(); false when it cannot be read.
    bool ReadSource(const std::filesystem::path& file);
    const std::string& source() const { return source_; }

    // Names the entry that Read and Write then use.
    void Name(const std::filesystem::path& svgFile, int width, std::uint32_t format);
    // Reads the named entry into pixels `make` makes: false when there is none, it is stale, or it
    // is damaged (said in a warning). The pixels made are the caller's either way.
    bool Read(std::uint64_t svgHash, int width, std::uint32_t format, PixelMaker& make) const;
    // Writes the named entry aside and renames it into place; a folder that cannot be written is
    // said once.
    void Write(std::uint64_t svgHash, int width, std::uint32_t format, const PixelSpan& pixels);

    // A drawn size: the `rasterWidth` raster scaled to width × height, named and checked the same
    // way (with whether that raster was opaque), so that a start copies what its first frame draws.
    void NameScaled(const std::filesystem::path& svgFile, int rasterWidth, int width, int height, std::uint32_t format);
    // Reads the named scaled entry into `into`, whose size is the drawn one: false when it is not
    // kept, stale or damaged (said in a warning).
    bool ReadScaled(std::uint64_t key, int rasterWidth, std::uint32_t format, const PixelSpan& into,
                    bool& sourceOpaque) const;
    void WriteScaled(std::uint64_t key, int rasterWidth, std::uint32_t format, const PixelSpan& from, bool sourceOpaque);

    // A drawn size kept as its compact pixels (see CompactPixels): far fewer bytes than the
    // scaled entry for pictures that reduce, and ready to tint without being made again.
    void NameCompact(const std::filesystem::path& svgFile, int rasterWidth, int width, int height, std::uint32_t format);
    // The named compact entry, or null when it is not kept, stale or damaged (said in a warning).
    std::unique_ptr<CompactPixels> ReadCompact(std::uint64_t key, int rasterWidth, std::uint32_t format, int width,
                                               int height, bool& sourceOpaque) const;
    void WriteCompact(std::uint64_t key, int rasterWidth, std::uint32_t format, const CompactPixels& pixels,
                      bool sourceOpaque);

private:
    template <class Body>
    void WriteEntry(const void* header, std::size_t headerSize, Body writeBody);

    std::filesystem::path folder_;
    std::unordered_map<std::string, std::uint64_t> nameHashes_;  // by SVG file: the hash that names its entries
    std::string source_;  // the source's bytes
    std::string entry_;   // the entry file's name
    std::string part_;    // the entry's name while it is written
    std::string stored_;  // a compact entry's bytes on their way out
    bool writeWarned_ = false;
};

}  // namespace engine
