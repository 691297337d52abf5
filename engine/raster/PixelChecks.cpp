#include "engine/raster/PixelChecks.h"

namespace engine {

bool IsOpaque(const PixelSpan& pixels, std::uint32_t alphaMask) {
    if (alphaMask == 0) return true;
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint32_t* row = pixels.Row(y);
        for (int x = 0; x < pixels.width; ++x)
            if ((row[x] & alphaMask) != alphaMask) return false;
    }
    return true;
}

bool IsFlat(const PixelSpan& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return true;
    const std::uint32_t first = pixels.Row(0)[0];
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint32_t* row = pixels.Row(y);
        for (int x = 0; x < pixels.width; ++x)
            if (row[x] != first) return false;
    }
    return true;
}

}  // namespace engine
