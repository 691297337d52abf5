#include "engine/platform/sdl/TintTables.h"

namespace engine {

const Uint32* TintTables::For(const CompactPixels& picture, Tint tint, TintedAs how, const Tint& under) {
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
    if (!values_ || values_->w < size || values_->format->format != picture.format()) {
        values_.reset(SDL_CreateRGBSurfaceWithFormat(0, 65536, 1, 32, picture.format()));
        if (!values_) return nullptr;
    }
    auto* values = static_cast<Uint32*>(values_->pixels);
    for (int v = 0; v < size; ++v) values[v] = picture.PixelOfValue(static_cast<unsigned>(v));
    SDL_Surface row = *values_;  // the first `size` values only
    row.w = size;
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
