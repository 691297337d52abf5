#pragma once
// The untinted pixels of a picture kept at its drawn size, to re-colour it when its tint moves, in
// the fewest bytes that still give back every pixel exactly: one byte a pixel for a grey opaque
// picture or one colour under a varying alpha, two for grey with alpha, four otherwise. A picture
// of one or two bytes a pixel made mostly of long runs of one value (a flat background with soft
// bands) is kept as those runs instead, and drawn by filling them.
#include "engine/raster/PixelSpan.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class CompactPixels {
public:
    // The top left width x height pixels of `from` (32-bit with alpha), in its channel layout.
    CompactPixels(const PixelSpan& from, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool opaque() const { return opaque_; }
    ChannelShifts shifts() const { return shifts_; }  // the channel layout it gives its pixels back in
    std::size_t bytes() const { return bytes_.size() + runs_.size() * sizeof(Run) + rowRuns_.size() * sizeof(std::uint32_t); }
    bool reduced() const { return form_ != Form::Full; }  // fewer bytes than the pixels it was made from

    // Writes `count` pixels of row `y` from column `x` into `out`, exactly as they were.
    void Expand(int y, int x, int count, std::uint32_t* out) const;

    // Kept as one grey or alpha byte a pixel, or a grey and an alpha byte: then each pixel is one
    // of 256 or 65536 values, and a tint can be worked out once for each value instead of each
    // pixel. 0 for a picture kept whole.
    int valueBytes() const { return form_ == Form::Full ? 0 : form_ == Form::GreyAlpha ? 2 : 1; }
    // Kept as runs of one value (see above).
    bool runs() const { return !rowRuns_.empty(); }
    // Writes `count` pixels of row `y` from column `x` into `out`, each the entry of `table` for its
    // value (a value of two bytes is its first byte plus 256 times its second). Needs valueBytes() > 0.
    void TableRow(int y, int x, int count, const std::uint32_t* table, std::uint32_t* out) const;
    // The pixel a value stands for, as Expand gives it back; a two-byte value is its first byte
    // plus 256 times its second.
    std::uint32_t PixelOfValue(unsigned value) const;
    // What a value stands for: pictures of the same kind give the same pixel for each value.
    struct ValueKind {
        int form;
        ChannelShifts shifts;
        std::uint32_t colour;
        bool operator==(const ValueKind&) const = default;
    };
    ValueKind valueKind() const { return {static_cast<int>(form_), shifts_, colour_}; }

    // width x height pixels all of `pixel`, in `shifts`' layout: what the constructor makes of such
    // a picture, without the picture.
    static CompactPixels Flat(std::uint32_t pixel, ChannelShifts shifts, int width, int height);

    // Its contents as bytes, appended to `out`, so that a start can read them instead of making
    // them again from the full pixels.
    void AppendStored(std::string& out) const;
    // Made again from such bytes, whose buffer it keeps for its values; null when they do not
    // describe a sound picture, with what is wrong in `problem`. Every run and row is checked, so
    // bytes from anywhere cannot make it read out of bounds.
    static std::unique_ptr<CompactPixels> FromStored(std::vector<std::uint8_t> stored, const char*& problem);

private:
    CompactPixels() = default;
    enum class Form { Grey, Alpha, GreyAlpha, Full };
    Form form_ = Form::Full;
    ChannelShifts shifts_;
    int width_ = 0, height_ = 0;
    bool opaque_ = false;
    std::uint32_t rShift_ = 0, gShift_ = 0, bShift_ = 0, aShift_ = 0;
    std::uint32_t colour_ = 0;  // the one colour (alpha clear) of an Alpha form
    std::vector<std::uint8_t> bytes_;  // the values or pixels, row after row; empty when kept as runs
    struct Run {
        std::uint16_t value, length;
    };
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowRuns_;  // each row's first run, and the end of the last row's
    std::uint32_t ValueAt(std::size_t at) const;
    template <class Fill>
    void WalkRuns(int y, int x, int count, Fill fill) const;
    void KeepAsRunsIfLong();
};

}  // namespace engine
