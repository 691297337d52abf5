#pragma once
// A picture in a plain vector for the pixel maths' tests: rows padded past their width, so that a
// loop that steps by width instead of pitch reads the wrong pixels.
#include "engine/raster/PixelSpan.h"

#include <cstdint>
#include <vector>

namespace test {

inline constexpr engine::ChannelShifts kArgb{16, 8, 0, 24};  // alpha in the top byte
inline constexpr engine::ChannelShifts kRgba{24, 16, 8, 0};  // alpha in the low byte

class PixelBuffer {
public:
    PixelBuffer(int width, int height, engine::ChannelShifts shifts)
        : width_(width), height_(height), stride_(width + 3), shifts_(shifts),
          pixels_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height), 0xA5A5A5A5u) {}

    engine::PixelSpan span() { return {pixels_.data(), width_, height_, stride_ * 4, shifts_}; }
    std::uint32_t& At(int x, int y) { return pixels_[static_cast<std::size_t>(y * stride_ + x)]; }
    std::uint32_t Map(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) const {
        return (std::uint32_t{r} << shifts_.r) | (std::uint32_t{g} << shifts_.g) | (std::uint32_t{b} << shifts_.b) |
               (std::uint32_t{a} << shifts_.a);
    }
    void Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) { At(x, y) = Map(r, g, b, a); }

private:
    int width_, height_, stride_;
    engine::ChannelShifts shifts_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace test
