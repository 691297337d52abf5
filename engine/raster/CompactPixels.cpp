#include "engine/raster/CompactPixels.h"

#include <cstring>

namespace engine {
namespace {
const std::uint32_t* RowOf(const PixelSpan& s, int y) { return s.Row(y); }
}  // namespace

CompactPixels::CompactPixels(const PixelSpan& from, int width, int height)
    : shifts_(from.shifts), width_(width), height_(height), rShift_(from.shifts.r), gShift_(from.shifts.g),
      bShift_(from.shifts.b), aShift_(from.shifts.a) {
    const std::uint32_t aMask = 0xFFu << aShift_;
    const std::uint32_t first = width_ > 0 && height_ > 0 ? *RowOf(from, 0) & ~aMask : 0;
    bool grey = true, oneColour = true;
    opaque_ = true;
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* row = RowOf(from, y);
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t r = (p >> rShift_) & 0xFF;
            grey = grey && r == ((p >> gShift_) & 0xFF) && r == ((p >> bShift_) & 0xFF);
            oneColour = oneColour && (p & ~aMask) == first;
            opaque_ = opaque_ && (p & aMask) == aMask;
        }
    }
    const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    form_ = grey && opaque_ ? Form::Grey : oneColour ? Form::Alpha : grey ? Form::GreyAlpha : Form::Full;
    colour_ = first;
    bytes_.resize(pixels * (form_ == Form::Full ? 4 : form_ == Form::GreyAlpha ? 2 : 1));
    std::uint8_t* out = bytes_.data();
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* row = RowOf(from, y);
        switch (form_) {
            case Form::Grey:
                for (int x = 0; x < width_; ++x) *out++ = static_cast<std::uint8_t>(row[x] >> rShift_);
                break;
            case Form::Alpha:
                for (int x = 0; x < width_; ++x) *out++ = static_cast<std::uint8_t>(row[x] >> aShift_);
                break;
            case Form::GreyAlpha:
                for (int x = 0; x < width_; ++x) {
                    *out++ = static_cast<std::uint8_t>(row[x] >> rShift_);
                    *out++ = static_cast<std::uint8_t>(row[x] >> aShift_);
                }
                break;
            case Form::Full:
                std::memcpy(out, row, static_cast<std::size_t>(width_) * 4);
                out += static_cast<std::size_t>(width_) * 4;
                break;
        }
    }
}

std::uint32_t CompactPixels::PixelOfValue(unsigned value) const {
    const std::uint32_t first = value & 0xFF, second = (value >> 8) & 0xFF;
    switch (form_) {
        case Form::Alpha: return colour_ | (first << aShift_);
        case Form::Grey: return (first << rShift_) | (first << gShift_) | (first << bShift_) | (0xFFu << aShift_);
        case Form::GreyAlpha: return (first << rShift_) | (first << gShift_) | (first << bShift_) | (second << aShift_);
        case Form::Full: break;
    }
    return 0;
}

void CompactPixels::Expand(int y, int x, int count, std::uint32_t* out) const {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    const std::uint32_t solid = 0xFFu << aShift_;
    switch (form_) {
        case Form::Grey: {
            const std::uint8_t* in = bytes_.data() + at;
            for (int i = 0; i < count; ++i) {
                const std::uint32_t v = in[i];
                out[i] = (v << rShift_) | (v << gShift_) | (v << bShift_) | solid;
            }
            break;
        }
        case Form::Alpha: {
            const std::uint8_t* in = bytes_.data() + at;
            for (int i = 0; i < count; ++i) out[i] = colour_ | (std::uint32_t{in[i]} << aShift_);
            break;
        }
        case Form::GreyAlpha: {
            const std::uint8_t* in = bytes_.data() + 2 * at;
            for (int i = 0; i < count; ++i) {
                const std::uint32_t v = in[2 * i];
                out[i] = (v << rShift_) | (v << gShift_) | (v << bShift_) | (std::uint32_t{in[2 * i + 1]} << aShift_);
            }
            break;
        }
        case Form::Full: std::memcpy(out, bytes_.data() + 4 * at, static_cast<std::size_t>(count) * 4); break;
    }
}

}  // namespace engine
