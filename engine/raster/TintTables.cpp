#include "engine/raster/TintTables.h"

namespace engine {

const std::uint32_t* TintTables::For(const CompactPixels& picture, Tint tint, TintedAs how, const Tint& under) {
    const int bytes = picture.valueBytes();
    if (bytes == 0) return nullptr;
    const int size = bytes == 1 ? 256 : 65536;
    ++uses_;
    const CompactPixels::ValueKind kind = picture.valueKind();
    const bool underMatters = how == TintedAs::Over;
    Table* oldest = &tables_[0];
    for (Table& t : tables_) {
        if (t.size == size && t.kind == kind && t.tint == tint && t.how == how && (!underMatters || t.under == under)) {
            t.usedAt = uses_;
            return t.pixels.data();
        }
        if (t.usedAt < oldest->usedAt) oldest = &t;
    }
    values_.resize(65536);
    for (int v = 0; v < size; ++v) values_[static_cast<std::size_t>(v)] = picture.PixelOfValue(static_cast<unsigned>(v));
    const PixelSpan row{values_.data(), size, 1, size * 4, picture.shifts()};  // the first `size` values only
    Table& t = *oldest;
    t.pixels.resize(static_cast<std::size_t>(size));
    TintTable(row, tint, how, under, t.pixels.data());
    t.kind = kind;
    t.size = size;
    t.tint = tint;
    t.how = how;
    t.under = under;
    t.usedAt = uses_;
    return t.pixels.data();
}

}  // namespace engine
