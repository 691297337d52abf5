#include "engine/raster/DirectPixels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>

namespace engine {
namespace {
std::uint8_t* RowOf(const PixelSpan& s, int x, int y) { return static_cast<std::uint8_t*>(s.pixels) + y * s.pitch + x * 4; }

std::uint32_t BlendOne(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t weight = shift == 24 ? 255 : a;  // SDL weighs its alpha byte fully
        out |= ((((s >> shift) & 0xFF) * weight >> 8) + (((d >> shift) & 0xFF) * (255 - weight) >> 8)) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Two pixels widened to 16-bit lanes.
inline __m128i BlendTwo(__m128i s, __m128i d) {
    __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i full = _mm_set1_epi16(255);
    const __m128i weight = _mm_or_si128(a, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    const __m128i mixed = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, weight), 8),
                                        _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, weight)), 8));
    const __m128i solid = _mm_cmpeq_epi16(a, full);
    const __m128i clear = _mm_cmpeq_epi16(a, _mm_setzero_si128());
    const __m128i between = _mm_andnot_si128(_mm_or_si128(solid, clear), mixed);
    return _mm_or_si128(between, _mm_or_si128(_mm_and_si128(solid, s), _mm_and_si128(clear, d)));
}
#endif

void AddRow(const std::uint8_t* in, std::uint8_t* out, int width) {
    const int bytes = width * 4;
    int i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= bytes; i += 16) {
        const __m128i sum = _mm_adds_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sum);
    }
#endif
    for (; i < bytes; ++i) {
        const int sum = in[i] + out[i];
        out[i] = static_cast<std::uint8_t>(sum > 255 ? 255 : sum);
    }
}

// One colour byte of SDL's faded blit: the difference wraps in 16 bits, as its MMX lanes do.
std::uint32_t FadeByte(std::uint32_t s, std::uint32_t d, std::uint32_t opacity) {
    const std::uint32_t step = (((s - d) & 0xFFFFu) * opacity & 0xFFFFu) >> 8;
    return (d + step) & 0xFFu;
}

void FadeRow(const std::uint32_t* in, std::uint32_t* out, int width, std::uint32_t opacity, std::uint32_t colourMask,
             std::uint32_t alphaMask) {
    if (opacity == 128 && colourMask == 0x00FFFFFFu) {
        for (int i = 0; i < width; ++i) {
            const std::uint32_t s = in[i], d = out[i];
            out[i] = ((((s & 0x00FEFEFEu) + (d & 0x00FEFEFEu)) >> 1) + (s & d & 0x00010101u)) | alphaMask;
        }
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    // The byte outside the colours gets no weight, so it keeps the target's value.
    std::uint32_t weights = 0;
    for (int shift = 0; shift < 32; shift += 8)
        if ((colourMask >> shift) & 0xFF) weights |= opacity << shift;
    const __m128i zero = _mm_setzero_si128();
    const __m128i weight = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(weights)), zero);
    const __m128i set = _mm_set1_epi32(static_cast<int>(alphaMask));
    for (; i + 4 <= width; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
        const __m128i lo = _mm_add_epi8(_mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(s, zero), dLo), weight), 8), dLo);
        const __m128i hi = _mm_add_epi8(_mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_unpackhi_epi8(s, zero), dHi), weight), 8), dHi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_packus_epi16(lo, hi), set));
    }
#endif
    for (; i < width; ++i) {
        const std::uint32_t s = in[i], d = out[i];
        std::uint32_t pixel = alphaMask;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t byteOf = (d >> shift) & 0xFF;
            pixel |= (((colourMask >> shift) & 0xFF) ? FadeByte((s >> shift) & 0xFF, byteOf, opacity) : byteOf) << shift;
        }
        out[i] = pixel;
    }
}

void BlendRow(const std::uint32_t* in, std::uint32_t* out, int width) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= width; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // Runs of four opaque or four clear pixels, the inside and outside of most pictures,
        // are a copy or nothing.
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphas), alphas));
        if (opaque == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), s);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphas), zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i lo = BlendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = BlendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < width; ++i) out[i] = BlendOne(in[i], out[i]);
}
}  // namespace

void AddPixels(const PixelSpan& picture, const PixelRect& source, const PixelSpan& target, int x, int y) {
    for (int row = 0; row < source.height; ++row) AddRow(RowOf(picture, source.x, source.y + row), RowOf(target, x, y + row), source.width);
}

void BlendPixels(const PixelSpan& picture, const PixelRect& source, const PixelSpan& target, int x, int y) {
    for (int row = 0; row < source.height; ++row)
        BlendRow(reinterpret_cast<const std::uint32_t*>(RowOf(picture, source.x, source.y + row)),
                 reinterpret_cast<std::uint32_t*>(RowOf(target, x, y + row)), source.width);
}

void BlendPixelsAt(const PixelSpan& picture, const PixelRect& source, const PixelSpan& target, int x, int y,
                   std::uint8_t opacity, std::uint32_t* row) {
    // x / 255 for x up to 255 * 255, exactly: (x + 1 + (x >> 8)) >> 8.
    const auto scaled = [opacity](std::uint32_t pixel) {
        const std::uint32_t x = (pixel >> 24) * opacity;
        return (pixel & 0x00FFFFFFu) | (((x + 1 + (x >> 8)) >> 8) << 24);
    };
    for (int r = 0; r < source.height; ++r) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(RowOf(picture, source.x, source.y + r));
        int i = 0;
#if defined(__SSE2__)
        const __m128i weight = _mm_set1_epi32(opacity), one = _mm_set1_epi32(1), colours = _mm_set1_epi32(0x00FFFFFF);
        for (; i + 4 <= source.width; i += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            // The alpha times the opacity fits the low 16 bits of each lane, which mullo keeps.
            const __m128i x = _mm_mullo_epi16(_mm_srli_epi32(p, 24), weight);
            const __m128i a = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(x, one), _mm_srli_epi32(x, 8)), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_or_si128(_mm_and_si128(p, colours), _mm_slli_epi32(a, 24)));
        }
#endif
        for (; i < source.width; ++i) row[i] = scaled(in[i]);
        BlendRow(row, reinterpret_cast<std::uint32_t*>(RowOf(target, x, y + r)), source.width);
    }
}

void FadePixels(const PixelSpan& picture, const PixelRect& source, const PixelSpan& target, int x, int y,
                std::uint8_t opacity, std::uint32_t alphaMask) {
    const ChannelShifts& c = target.shifts;
    const std::uint32_t colourMask = (0xFFu << c.r) | (0xFFu << c.g) | (0xFFu << c.b);
    for (int row = 0; row < source.height; ++row)
        FadeRow(reinterpret_cast<const std::uint32_t*>(RowOf(picture, source.x, source.y + row)),
                reinterpret_cast<std::uint32_t*>(RowOf(target, x, y + row)), source.width, opacity, colourMask, alphaMask);
}

void CopyPixels(const PixelSpan& picture, const PixelRect& source, const PixelSpan& target, int x, int y) {
    for (int row = 0; row < source.height; ++row)
        std::memcpy(RowOf(target, x, y + row), RowOf(picture, source.x, source.y + row), static_cast<std::size_t>(source.width) * 4);
}

void DrawTinted(const PixelSpan& untinted, const PixelRect& source, const PixelSpan& target, int x, int y, Tint tint,
                TintedAs how, const Tint& under, std::uint32_t* row) {
    if (how == TintedAs::Over) {
        // Laid over its colour, every pixel is final: tinted straight into the target.
        BakeTint(untinted, source, RowOf(target, x, y), target.pitch, tint, {.toHasAlpha = false, .premultiply = false, .under = &under});
        return;
    }
    // One row at a time through a row of scratch, which stays in the cache between the two steps.
    const bool added = how == TintedAs::Added;
    for (int r = 0; r < source.height; ++r) {
        BakeTint(untinted, {source.x, source.y + r, source.width, 1}, row, 0, tint,
                 {.toHasAlpha = !added, .premultiply = added, .under = nullptr});
        if (added) AddRow(reinterpret_cast<const std::uint8_t*>(row), RowOf(target, x, y + r), source.width);
        else BlendRow(row, reinterpret_cast<std::uint32_t*>(RowOf(target, x, y + r)), source.width);
    }
}

void TintTable(const PixelSpan& values, Tint tint, TintedAs how, const Tint& under, std::uint32_t* table) {
    const PixelRect all{0, 0, values.width, 1};
    switch (how) {
        case TintedAs::Added:
            BakeTint(values, all, table, 0, tint, {.toHasAlpha = false, .premultiply = true, .under = nullptr});
            break;
        case TintedAs::Blended:
            BakeTint(values, all, table, 0, tint, {.toHasAlpha = true, .premultiply = false, .under = nullptr});
            break;
        case TintedAs::Over:
            BakeTint(values, all, table, 0, tint, {.toHasAlpha = false, .premultiply = false, .under = &under});
            break;
    }
}

void DrawTintedValues(const CompactPixels& values, int y, int x, int count, const std::uint32_t* table, TintedAs how,
                      std::uint32_t* out, std::uint32_t* row) {
    values.TableRow(y, x, count, table, how == TintedAs::Over ? out : row);
    if (how == TintedAs::Added) AddRow(reinterpret_cast<const std::uint8_t*>(row), reinterpret_cast<std::uint8_t*>(out), count);
    else if (how == TintedAs::Blended) BlendRow(row, out, count);
}

}  // namespace engine
