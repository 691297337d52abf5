#include "engine/raster/TintBake.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>

namespace engine {
namespace {

// The channel layout of one bake, read once: stores into the pixels could otherwise alias the format.
struct Layout {
    std::uint32_t rShift, gShift, bShift, aShift;
};

inline const std::uint32_t* Row(const PixelSpan& from, const PixelRect& area, int y) { return from.Row(area.y + y) + area.x; }

// v * t / 255 rounded down, for v and t up to 255.
inline std::uint32_t MulDiv255(std::uint32_t v, std::uint32_t t) {
    const std::uint32_t x = v * t;
    return (x + 1 + (x >> 8)) >> 8;
}

// The pixels [from, width) of one row, one at a time.
std::uint32_t BakeRowScalar(const std::uint32_t* in, std::uint32_t* out, int from, int width, const Layout& l, bool toHasAlpha,
                            std::uint32_t alphaFill, Tint tint, bool premultiply, const Tint* under) {
    std::uint32_t allAlpha = 0xFF;
    for (int x = from; x < width; ++x) {
        const std::uint32_t p = in[x];
        const std::uint32_t alpha = MulDiv255((p >> l.aShift) & 0xFF, tint.a);
        allAlpha &= alpha;
        std::uint32_t red = MulDiv255((p >> l.rShift) & 0xFF, tint.r), green = MulDiv255((p >> l.gShift) & 0xFF, tint.g),
               blue = MulDiv255((p >> l.bShift) & 0xFF, tint.b);
        if (premultiply) {
            red = MulDiv255(red, alpha);
            green = MulDiv255(green, alpha);
            blue = MulDiv255(blue, alpha);
        }
        if (under && alpha < 255) {
            // SDL's blend: each side times its weight, shifted down, then summed; none of the
            // picture where it is clear.
            const std::uint32_t rest = 255 - alpha;
            red = alpha ? (red * alpha >> 8) + (under->r * rest >> 8) : under->r;
            green = alpha ? (green * alpha >> 8) + (under->g * rest >> 8) : under->g;
            blue = alpha ? (blue * alpha >> 8) + (under->b * rest >> 8) : under->b;
        }
        out[x] = (red << l.rShift) | (green << l.gShift) | (blue << l.bShift) | ((toHasAlpha ? alpha : alphaFill) << l.aShift);
    }
    return allAlpha;
}

#if defined(__SSE2__)
// The same, for the lanes of two pixels widened to 16 bits.
inline __m128i MulDiv255(__m128i v, __m128i t) {
    const __m128i x = _mm_mullo_epi16(v, t);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Four bytes of a pixel in memory order, each from the channel of `c` that sits there, twice.
__m128i PerLane(const Layout& l, Tint c, std::uint8_t alpha) {
    const std::uint32_t pixel = (std::uint32_t{c.r} << l.rShift) | (std::uint32_t{c.g} << l.gShift) | (std::uint32_t{c.b} << l.bShift) |
                         (std::uint32_t{alpha} << l.aShift);
    return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pixel)), _mm_setzero_si128());
}

template <int AlphaLane>
inline __m128i BroadcastAlpha(__m128i v) {
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(AlphaLane, AlphaLane, AlphaLane, AlphaLane));
    return _mm_shufflehi_epi16(v, _MM_SHUFFLE(AlphaLane, AlphaLane, AlphaLane, AlphaLane));
}

template <int AlphaLane>
inline __m128i BakeTwo(__m128i pixels, __m128i tint, __m128i under, bool premultiply, bool over, __m128i& allAlpha) {
    __m128i c = MulDiv255(pixels, tint);
    allAlpha = _mm_and_si128(allAlpha, c);
    if (!premultiply && !over) return c;
    const __m128i alpha = BroadcastAlpha<AlphaLane>(c);
    if (premultiply) return MulDiv255(c, alpha);
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    const __m128i mixed = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(c, alpha), 8), _mm_srli_epi16(_mm_mullo_epi16(under, rest), 8));
    const __m128i solid = _mm_cmpeq_epi16(alpha, _mm_set1_epi16(255));
    const __m128i clear = _mm_cmpeq_epi16(alpha, _mm_setzero_si128());
    const __m128i between = _mm_andnot_si128(_mm_or_si128(solid, clear), mixed);
    return _mm_or_si128(between, _mm_or_si128(_mm_and_si128(solid, c), _mm_and_si128(clear, under)));
}

// Whole groups of four pixels of one row; returns how many pixels it did.
template <int AlphaLane>
int BakeRowSse2(const std::uint32_t* in, std::uint32_t* out, int width, __m128i tint, __m128i under, __m128i keep, __m128i fill,
                bool premultiply, bool over, __m128i& allAlpha) {
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        const __m128i lo = BakeTwo<AlphaLane>(_mm_unpacklo_epi8(p, zero), tint, under, premultiply, over, allAlpha);
        const __m128i hi = BakeTwo<AlphaLane>(_mm_unpackhi_epi8(p, zero), tint, under, premultiply, over, allAlpha);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_and_si128(_mm_packus_epi16(lo, hi), keep), fill));
    }
    return x;
}

template <int AlphaLane>
std::uint32_t BakeSse2(const PixelSpan& from, const PixelRect& area, void* to, int toPitch, const Layout& l, bool toHasAlpha,
                       std::uint32_t alphaFill, Tint tint, bool premultiply, const Tint* under) {
    const __m128i tints = PerLane(l, tint, tint.a);
    const __m128i unders = under ? PerLane(l, *under, 0) : _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi32(static_cast<int>(toHasAlpha ? 0xFFFFFFFFu : ~(0xFFu << l.aShift)));
    const __m128i fill = _mm_set1_epi32(static_cast<int>(toHasAlpha ? 0u : alphaFill << l.aShift));
    __m128i all = _mm_set1_epi16(-1);
    std::uint32_t allAlpha = 0xFF;
    const int width = area.width;
    for (int y = 0; y < area.height; ++y) {
        const auto* in = Row(from, area, y);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to) + y * toPitch);
        const int done = BakeRowSse2<AlphaLane>(in, out, width, tints, unders, keep, fill, premultiply, under != nullptr, all);
        allAlpha &= BakeRowScalar(in, out, done, width, l, toHasAlpha, alphaFill, tint, premultiply, under);
    }
    alignas(16) std::uint16_t lanes[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), all);
    return allAlpha & lanes[AlphaLane] & lanes[AlphaLane + 4];
}
#endif

}  // namespace

bool BakeTint(const PixelSpan& from, const PixelRect& area, void* to, int toPitch, Tint tint, const BakeOptions& options) {
    const bool toHasAlpha = options.toHasAlpha, premultiply = options.premultiply;
    const std::uint32_t alphaFill = options.alphaOpaque ? 0xFFu : 0u;
    const Tint* under = options.under;
    const Layout l{from.shifts.r, from.shifts.g, from.shifts.b, from.shifts.a};
    std::uint32_t allAlpha = 0xFF;
#if defined(__SSE2__)
    static_assert(std::endian::native == std::endian::little, "the SSE2 lanes take pixels in little-endian byte order");
    switch (l.aShift) {
        case 0: allAlpha = BakeSse2<0>(from, area, to, toPitch, l, toHasAlpha, alphaFill, tint, premultiply, under); break;
        case 8: allAlpha = BakeSse2<1>(from, area, to, toPitch, l, toHasAlpha, alphaFill, tint, premultiply, under); break;
        case 16: allAlpha = BakeSse2<2>(from, area, to, toPitch, l, toHasAlpha, alphaFill, tint, premultiply, under); break;
        default: allAlpha = BakeSse2<3>(from, area, to, toPitch, l, toHasAlpha, alphaFill, tint, premultiply, under); break;
    }
#else
    for (int y = 0; y < area.height; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to) + y * toPitch);
        allAlpha &= BakeRowScalar(Row(from, area, y), out, 0, area.width, l, toHasAlpha, alphaFill, tint, premultiply, under);
    }
#endif
    return under || allAlpha == 0xFF;
}

}  // namespace engine
