#pragma once
// SVG pictures rasterised once and kept on disk between launches, so a start reads pixels instead
// of rasterising them again. An entry is named after the picture's file and width and carries the
// hash of the SVG's bytes and of its own pixels: one whose SVG has changed (stale) or whose file is
// short, foreign or altered (damaged) is ignored, rasterised afresh and written over. Without a
// folder every picture is simply rasterised. The entries' format is engine/raster's
// (RasterEntries); this is the SDL side: SDL_image draws the SVG into a surface.
#include "engine/raster/RasterEntries.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <utility>

namespace engine {

class RasterCache {
public:
    RasterCache() = default;
    explicit RasterCache(std::filesystem::path folder) : entries_(std::move(folder)) {}

    // Where entries are read and written; empty turns the cache off.
    void SetFolder(std::filesystem::path folder) { entries_.SetFolder(std::move(folder)); }
    const std::filesystem::path& folder() const { return entries_.folder(); }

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

    // A drawn size kept as its compact pixels instead, for pictures that reduce (see
    // CompactPixels): null when it is not kept, stale or damaged.
    std::unique_ptr<CompactPixels> ReadCompact(const std::filesystem::path& svgFile, int rasterWidth, Uint32 format,
                                               int width, int height, bool& sourceOpaque);
    void WriteCompact(const std::filesystem::path& svgFile, int rasterWidth, Uint32 format, const CompactPixels& pixels,
                      bool sourceOpaque);

    int hits() const { return hits_; }
    int misses() const { return misses_; }

private:
    // The key a scaled entry carries: the SVG's bytes and SDL's version, whose scaling made it;
    // false when the file cannot be read.
    bool ScaledKey(const std::filesystem::path& svgFile, std::uint64_t& key);

    RasterEntries entries_;
    int hits_ = 0;
    int misses_ = 0;
};

}  // namespace engine
