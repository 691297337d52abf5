#pragma once
// SVG pictures rasterised once and kept on disk between launches, so a start reads pixels instead
// of rasterising them again. An entry is named after the picture's file and width and carries the
// hash of the SVG's bytes and of its own pixels: one whose SVG has changed (stale) or whose file is
// short, foreign or altered (damaged) is ignored, rasterised afresh and written over. Without a
// folder every picture is simply rasterised.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// A 64-bit hash of bytes, fast enough to check a full-screen picture on every load.
std::uint64_t HashBytes(const void* data, std::size_t size);

class RasterCache {
public:
    RasterCache() = default;
    explicit RasterCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Where entries are read and written; empty turns the cache off.
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    const std::filesystem::path& folder() const { return folder_; }

    // The SVG file rasterised `width` pixels wide (height from its proportions) in `format`, from
    // the cache when it holds it; null (with SDL's error set) when the file cannot be read or drawn.
    SDL_Surface* Rasterise(const std::filesystem::path& svgFile, int width, Uint32 format);

    // A drawn size: the `rasterWidth` raster scaled to width × height, kept the same way (with
    // whether that raster was opaque), so that a start copies what its first frame draws instead
    // of reading a larger raster and scaling it again. Read into the top left of `into`; false when
    // it is not kept (or stale, or damaged: said as for rasters).
    bool ReadScaled(const std::filesystem::path& svgFile, int rasterWidth, SDL_Surface& into, int width, int height,
                    bool& sourceOpaque);
    void WriteScaled(const std::filesystem::path& svgFile, int rasterWidth, const SDL_Surface& from, int width, int height,
                     bool sourceOpaque);

    int hits() const { return hits_; }
    int misses() const { return misses_; }

private:
    // Files are read and written through buffers kept between calls, so that a picture needed
    // again during play (a new size, a source let go) reads from disk without heap allocations.
    void NameEntry(const std::filesystem::path& svgFile, int width, Uint32 format);
    void NameScaledEntry(const std::filesystem::path& svgFile, int rasterWidth, int width, int height, Uint32 format);
    // The hash of the SVG's bytes that a scaled entry carries; false when the file cannot be read.
    bool ScaledKey(const std::filesystem::path& svgFile, std::uint64_t& key);
    bool WriteEntry(const void* header, std::size_t headerSize, const Uint8* pixels, int pitch, int width, int height);
    SDL_Surface* Read(std::uint64_t svgHash, int width, Uint32 format) const;
    void Write(std::uint64_t svgHash, int width, const SDL_Surface& surface);

    std::filesystem::path folder_;
    std::unordered_map<std::string, std::uint64_t> nameHashes_;  // by SVG file: the hash that names its entries
    std::string svg_;    // the SVG's bytes
    std::string entry_;  // the entry file's name
    std::string part_;   // the entry's name while it is written
    int hits_ = 0;
    int misses_ = 0;
    bool writeWarned_ = false;  // an unwritable folder is said once
};

// The cache folder that goes with a data folder: beside it, named after it ("driftline" →
// "driftline-cache"), so clearing saved progress keeps the rasters and clearing the cache keeps
// the progress. Empty for an empty data folder.
std::filesystem::path RasterCacheFolderFor(const std::filesystem::path& dataFolder);

}  // namespace engine
