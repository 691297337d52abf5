#pragma once
// Draws onto one target held back and then drawn band by band: every held draw's rows of one
// horizontal band are drawn before the next band starts, so that a band's pixels stay in the cache
// through all the layers laid on it instead of the whole frame passing through memory once a layer.
// Each draw works row by row, so the pixels come out exactly as if drawn one after another.
#include "engine/raster/CompactPixels.h"
#include "engine/raster/DirectPixels.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct BandedDraw {
    enum class Kind {
        Add,     // `picture` added (AddPixels)
        Blend,   // `picture` blended (BlendPixels)
        Copy,    // `picture` copied (CopyPixels)
        Faded,   // `picture` laid on at `opacity`, `alphaMask` set (FadePixels)
        Values,  // `compact`'s values looked up in `table` and drawn `how` (DrawTintedValues)
        Tinted,  // `compact` given back whole, tinted and drawn `how` (DrawTinted)
    };
    Kind kind = Kind::Copy;
    PixelSpan picture;                       // Add, Blend, Copy, Faded
    std::uint8_t opacity = 255;              // Faded
    std::uint32_t alphaMask = 0;             // Faded
    const CompactPixels* compact = nullptr;  // Values, Tinted
    const std::uint32_t* table = nullptr;    // Values
    Tint tint;                               // Tinted
    Tint under;                              // Tinted Over
    TintedAs how = TintedAs::Blended;        // Values, Tinted
    PixelRect source;                        // the part of the picture drawn
    int x = 0, y = 0;                        // where its top left lands; the caller clips
};

class BandedDraws {
public:
    // `bandBytes`: about how many bytes of the target's rows a band spans (at least 8 rows).
    explicit BandedDraws(int bandBytes = kBandBytes) : bandBytes_(bandBytes) { draws_.reserve(kReservedDraws); }

    // Starts holding draws onto `target`; what is held for another target is drawn first.
    void Begin(const PixelSpan& target);
    // Held until Run. What it reads must stay as it is until then.
    void Hold(const BandedDraw& draw);
    bool empty() const { return draws_.empty(); }
    // Draws everything held, band by band, and holds nothing after.
    void Run();

private:
    // About a quarter of a core's second-level cache for the band's target rows, leaving room for
    // the pictures' rows that stream through it.
    static constexpr int kBandBytes = 256 * 1024;
    // Room for a busy world's draws, so that a frame with more of them than any before grows no list.
    static constexpr std::size_t kReservedDraws = 128;
    void DrawRows(const BandedDraw& draw, int top, int bottom);  // the draw's rows within [top, bottom) of the target

    int bandBytes_;
    PixelSpan target_;
    std::vector<BandedDraw> draws_;
    int top_ = 0, bottom_ = 0;  // the rows the held draws reach
    // Scratch rows, kept so a steady frame allocates nothing.
    std::vector<std::uint32_t> row_, expanded_;
};

}  // namespace engine
