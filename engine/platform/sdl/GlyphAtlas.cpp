#include "engine/platform/sdl/GlyphAtlas.h"

#include "engine/core/Utf8.h"
#include "engine/platform/sdl/SdlPixelSpan.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {
// The next code point of UTF-8 text at `i`, moving `i` past it; false for bytes that are not UTF-8.
bool NextCodepoint(std::string_view text, std::size_t& i, char32_t& out) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return false;
    char32_t codepoint = length == 1 ? lead : lead & (0x7Fu >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) return false;
        codepoint = (codepoint << 6) | (next & 0x3Fu);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};  // shorter forms are not UTF-8
    if (codepoint < kSmallest[length] || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(length);
    out = codepoint;
    return true;
}

// An ARGB copy of a rendered surface (the surface itself when it is ARGB already); null on failure.
SDL_Surface* AsArgb(SDL_Surface* rendered) {
    if (!rendered || rendered->format->format == SDL_PIXELFORMAT_ARGB8888) return rendered;
    return SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
}


// A page of transparent pixels, so that nothing beside a glyph's ink shows if a renderer filters.
SDL_Texture* CreatePage(SDL_Renderer* renderer, int width, int height) {
    // The software renderer's new textures are cleared already: no clear picture to copy in.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name && SDL_strcmp(info.name, "software") == 0) {
        SDL_Texture* page = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (page) SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        return page;
    }
    SDL_Surface* clear = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!clear) return nullptr;
    SDL_Texture* page = SDL_CreateTextureFromSurface(renderer, clear);
    SDL_FreeSurface(clear);
    if (page) SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
    return page;
}
}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, FontAtSize fontAtSize)
    : renderer_(renderer), fontAtSize_(std::move(fontAtSize)) {}

void GlyphAtlas::SetMetricsFont(TTF_Font* font, int pixelSize) {
    metrics_ = font;
    metricsSize_ = pixelSize;
    kerning_.Reset(pixelSize);
}

float GlyphAtlas::ExactAdvance(char32_t codepoint, int pixelSize, int wholeAdvance) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (!metrics_ || TTF_GlyphMetrics32(metrics_, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
        return static_cast<float>(wholeAdvance);
    return static_cast<float>(advance) * static_cast<float>(pixelSize) / static_cast<float>(metricsSize_);
}

void GlyphAtlas::LearnKerning(char32_t codepoint) {
    if (!metrics_) return;
    kerning_.Learn(codepoint, [this](char32_t left, char32_t right) {
        return TTF_GetFontKerningSizeGlyphs32(metrics_, left, right);
    });
}

GlyphAtlas::~GlyphAtlas() {
    for (auto& [pixelSize, size] : sizes_) Release(size);
}

void GlyphAtlas::Release(Size& size) {
    for (SDL_Texture* page : size.pages) SDL_DestroyTexture(page);
    size.pages.clear();
}

GlyphAtlas::Size* GlyphAtlas::SizeOf(int pixelSize) {
    auto it = sizes_.find(pixelSize);
    if (it == sizes_.end()) {
        TTF_Font* font = fontAtSize_(pixelSize);
        if (!font) return nullptr;
        it = sizes_.emplace(pixelSize, Size(TTF_FontHeight(font))).first;
    }
    it->second.usedThisFrame = true;
    return &it->second;
}

bool GlyphAtlas::Place(Size& size, char32_t codepoint, Glyph glyph, const SDL_Surface& argb, const SDL_Rect& region,
                       int penX) {
    const PixelRect ink = InkBounds(SpanOf(argb), ToPixelRect(region));
    if (ink.width > 0) {
        const GlyphSlot slot = size.shelves.Next(ink.width, ink.height);
        if (slot.newPage) {
            SDL_Texture* page = CreatePage(renderer_, slot.pageWidth, slot.pageHeight);
            if (!page) return false;
            size.pages.push_back(page);
            size.shelves.OpenPage(slot);
        }
        glyph.page = size.pages.back();
        glyph.source = {slot.source.x, slot.source.y, slot.source.width, slot.source.height};
        glyph.u0 = slot.u0;
        glyph.u1 = slot.u1;
        glyph.v1 = slot.v1;
        glyph.inkX = ink.x - penX;
        glyph.inkY = ink.y;
        const auto* inkPixels = static_cast<const Uint8*>(argb.pixels) + ink.y * argb.pitch + ink.x * 4;
        if (SDL_UpdateTexture(glyph.page, &glyph.source, inkPixels, argb.pitch) != 0) return false;
        size.shelves.Fill(slot);
    }
    size.glyphs.emplace(codepoint, glyph);
    return true;
}

bool GlyphAtlas::RenderAlone(Size& size, TTF_Font* font, char32_t codepoint, const Glyph& glyph) {
    // As the font library renders a line of this glyph: the surface starts at the pen position, or
    // at the ink where the glyph reaches left of it.
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    SDL_Surface* argb = AsArgb(rendered);
    const bool placed = argb && Place(size, codepoint, glyph, *argb, {0, 0, argb->w, argb->h}, -std::min(0, glyph.metrics.minX));
    if (argb != rendered) SDL_FreeSurface(argb);
    SDL_FreeSurface(rendered);
    return placed;
}

bool GlyphAtlas::Render(Size& size, int pixelSize) {
    TTF_Font* font = fontAtSize_(pixelSize);
    if (!font) return false;
    // Each glyph's picture is cut from the line at whole-pixel pens; it is placed on screen at its
    // fractional, kerned pen (LayOut).
    // Glyphs whose ink stays within their advance are rendered together as one line and cut apart
    // at the pen positions (one call of the font library instead of one each); others alone.
    run_.clear();
    runGlyphs_.clear();
    for (const char32_t codepoint : missing_) {
        Glyph glyph;
        int minY = 0, maxY = 0;
        GlyphMetrics& m = glyph.metrics;
        if (TTF_GlyphMetrics32(font, codepoint, &m.minX, &m.maxX, &minY, &maxY, &m.advance) != 0) return false;
        m.exactAdvance = ExactAdvance(codepoint, pixelSize, m.advance);
        LearnKerning(codepoint);
        if (m.minX >= 0 && m.maxX <= m.advance && m.advance > 0) {
            AppendUtf8(run_, codepoint);
            runGlyphs_.push_back({codepoint, glyph});
        } else if (!RenderAlone(size, font, codepoint, glyph)) {
            return false;
        }
    }
    if (runGlyphs_.empty()) return true;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, run_.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* argb = AsArgb(rendered);
    int width = 0;
    for (const auto& [codepoint, glyph] : runGlyphs_) width += glyph.metrics.advance;
    // The line is as wide as its advances unless the font library moved a glyph (kerning): then
    // the pen positions are not known, and each glyph is rendered alone.
    bool placed = argb != nullptr;
    if (placed && argb->w == width) {
        int pen = 0;
        for (const auto& [codepoint, glyph] : runGlyphs_) {
            placed = placed && Place(size, codepoint, glyph, *argb, {pen, 0, glyph.metrics.advance, argb->h}, pen);
            pen += glyph.metrics.advance;
        }
    } else if (placed) {
        for (const auto& [codepoint, glyph] : runGlyphs_) placed = placed && RenderAlone(size, font, codepoint, glyph);
    }
    if (argb != rendered) SDL_FreeSurface(argb);
    SDL_FreeSurface(rendered);
    return placed;
}

bool GlyphAtlas::LayOut(std::string_view utf8, int pixelSize, Line& out) {
    out.glyphs.clear();
    Size* size = SizeOf(pixelSize);
    if (!size) return false;
    // The glyphs not rendered yet at this size are rendered together first. A number on screen
    // changes to the other digits soon: a label with a digit brings all ten.
    missing_.clear();
    auto want = [&](char32_t c) {
        if (!size->glyphs.count(c) && std::find(missing_.begin(), missing_.end(), c) == missing_.end()) missing_.push_back(c);
    };
    bool anyDigit = false;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t codepoint = 0;
        if (!NextCodepoint(utf8, i, codepoint) || codepoint == U'\n' || codepoint == U'\r') return false;
        anyDigit = anyDigit || (codepoint >= U'0' && codepoint <= U'9');
        want(codepoint);
    }
    if (anyDigit)
        for (char32_t digit = U'0'; digit <= U'9'; ++digit) want(digit);
    if (!missing_.empty() && !Render(*size, pixelSize)) return false;

    out.pens.clear();
    PenWalk walk;
    char32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t codepoint = 0;
        NextCodepoint(utf8, i, codepoint);
        const Glyph& glyph = size->glyphs.at(codepoint);
        out.pens.push_back(walk.Add(glyph.metrics, previous ? kerning_.At(previous, codepoint, pixelSize) : 0.0f));
        out.glyphs.push_back(&glyph);
        previous = codepoint;
    }
    out.width = walk.width();
    out.height = size->lineHeight;
    out.penStart = walk.penStart();
    return true;
}

void GlyphAtlas::EndFrame() {
    for (auto it = sizes_.begin(); it != sizes_.end();) {
        if (it->second.usedThisFrame) {
            it->second.usedThisFrame = false;
            ++it;
        } else {
            Release(it->second);
            it = sizes_.erase(it);
        }
    }
}

}  // namespace engine
