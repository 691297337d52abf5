#pragma once
// Tinted pixels worked out once for each value a compactly kept picture can hold (256 or 65536),
// so that a picture tinted on its way costs a table look-up a pixel instead of unpacking and
// tinting it. A few tables are kept, for pictures drawn with different tints in one frame.
#include "engine/raster/CompactPixels.h"
#include "engine/raster/DirectPixels.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class TintTables {
public:
    // The table for `picture`'s values under this tint and way of drawing; null for a picture
    // kept whole.
    const std::uint32_t* For(const CompactPixels& picture, Tint tint, TintedAs how, const Tint& under);
    // Tables handed out from now on are held, not replaced, until ReleaseHeld: for draws that read
    // them later. CanGive says whether For can give this table without replacing a held one.
    void HoldFromNow() { heldFrom_ = uses_ + 1; }
    void ReleaseHeld() { heldFrom_ = kNoneHeld; }
    bool CanGive(const CompactPixels& picture, Tint tint, TintedAs how, const Tint& under) const;

private:
    struct Table {
        CompactPixels::ValueKind kind{-1, {}, 0};  // the pictures whose values it was made for
        int size = 0;
        Tint tint;
        TintedAs how = TintedAs::Added;
        Tint under;
        long long usedAt = -1;
        std::vector<std::uint32_t> pixels;
    };
    static constexpr long long kNoneHeld = 0x7FFFFFFFFFFFFFFFll;
    const Table* Matching(const CompactPixels& picture, Tint tint, TintedAs how, const Tint& under) const;
    std::array<Table, 4> tables_;
    std::vector<std::uint32_t> values_;  // every value's pixel, one row
    long long uses_ = 0;
    long long heldFrom_ = kNoneHeld;  // tables used at or after this use are held
};

}  // namespace engine
