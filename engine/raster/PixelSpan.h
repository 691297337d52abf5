#pragma once
// A view of 32-bit pixels in memory, so that the pixel loops work on any buffer: a window's
// surface, a picture's scratch copy or a plain vector in a test.
#include <cstdint>

namespace engine {

// Where each 8-bit channel sits in a 32-bit pixel, as a right shift.
struct ChannelShifts {
    std::uint32_t r = 16, g = 8, b = 0, a = 24;
    bool operator==(const ChannelShifts&) const = default;
};

// A rectangle of whole pixels, origin at the top left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct PixelSpan {
    void* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // bytes from one row to the next
    ChannelShifts shifts;

    std::uint32_t* Row(int y) const {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
    }
};

}  // namespace engine
