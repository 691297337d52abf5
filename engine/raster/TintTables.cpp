#include "engine/raster/TintTables.h"

namespace engine {

const TintTables::Table* TintTables::Matching(const CompactPixels& picture, Tint tint, TintedAs how, const Tint& under) const {
    const int size = picture.valueBytes() == 1 ? 256 : 65536;
    const CompactPixels::ValueKind kind = picture.valueKind();
    const bool underMatters = how == TintedAs::Over;
    for (const Table& t : tables_)
        if (t.size == size && t.kind == kind && t.tint == tint && t.how == how && (!underMatters || t.under == under)) return &t;
    return nullptr;
}

bool TintTables::CanGive(const CompactPixels& picture, Tint tint, TintedAs how, const Tint& under) const {
    if (picture.valueBytes() == 0 || Matching(picture, tint, how, under)) return true;
    for (const Table& t : tables_)
        if (t.usedAt < heldFrom_) return true;
    return false;
}

const std::uint32_t* TintTables::For(const CompactPixels& picture, Tint tint, TintedAs how, const Tint& under) {
    const int bytes = picture.valueBytes();
    if (bytes == 0) return nullptr;
    ++uses_;
    if (const Table* found = Matching(picture, tint, how, under)) {
        Table& t = tables_[static_cast<std::size_t>(found - tables_.data())];
        t.usedAt = uses_;
        return t.pixels.data();
    }
    // The oldest: held tables were all used after any that is not.
    Table* oldest = &tables_[0];
    for (Table& t : tables_)
        if (t.usedAt < oldest->usedAt) oldest = &t;
    const int size = bytes == 1 ? 256 : 65536;
    values_.resize(65536);
    for (int v = 0; v < size; ++v) values_[static_cast<std::size_t>(v)] = picture.PixelOfValue(static_cast<unsigned>(v));
    const PixelSpan row{values_.data(), size, 1, size * 4, picture.shifts()};  // the first `size` values only
    Table& t = *oldest;
    t.pixels.resize(static_cast<std::size_t>(size));
    TintTable(row, tint, how, under, t.pixels.data());
    t.kind = picture.valueKind();
    t.size = size;
    t.tint = tint;
    t.how = how;
    t.under = under;
    t.usedAt = uses_;
    return t.pixels.data();
}

}  // namespace engine
