#pragma once
// Questions asked of a whole picture once it is rasterised, to choose how it is kept and drawn.
#include "engine/raster/PixelSpan.h"

#include <cstdint>

namespace engine {

// True when no pixel has any transparency; always true for pixels without alpha (`alphaMask` 0).
bool IsOpaque(const PixelSpan& pixels, std::uint32_t alphaMask);

// True when every pixel is the same value.
bool IsFlat(const PixelSpan& pixels);

}  // namespace engine
