#include "engine/platform/sdl/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine {
namespace {
constexpr int kGlyphsPerPageRow = 8;  // a page is one row of glyphs at least about this many wide
constexpr int kLargestPageWidth = 2048;

// Pages measure powers of two, so that texture coordinates of whole pixels are exact.
int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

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

// The rows and columns of a surface of ARGB pixels whose alpha is not zero; empty without ink.
SDL_Rect InkOf(const SDL_Surface& surface) {
    int x0 = surface.w, y0 = surface.h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A page of transparent pixels, so that nothing beside a glyph's ink shows if a renderer filters.
SDL_Texture* CreatePage(SDL_Renderer* renderer, int width, int height) {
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
        Size size;
        size.lineHeight = TTF_FontHeight(font);
        size.pageWidth = std::min(PowerOfTwoAtLeast(kGlyphsPerPageRow * size.lineHeight), kLargestPageWidth);
        it = sizes_.emplace(pixelSize, std::move(size)).first;
    }
    it->second.usedThisFrame = true;
    return &it->second;
}

bool GlyphAtlas::Render(Size& size, int pixelSize, char32_t codepoint) {
    TTF_Font* font = fontAtSize_(pixelSize);
    if (!font) return false;
    Glyph glyph;
    int minY = 0, maxY = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &glyph.minX, &glyph.maxX, &minY, &maxY, &glyph.advance) != 0) return false;
    // The glyph alone, as the font library renders a line of it: the surface starts at the pen
    // position, or at the ink where the glyph reaches left of it.
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return false;
    SDL_Surface* argb = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? rendered
                            : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    bool placed = argb != nullptr;
    const SDL_Rect ink = argb ? InkOf(*argb) : SDL_Rect{0, 0, 0, 0};
    if (placed && ink.w > 0) {
        int pageWidth = 0, pageHeight = 0;
        if (!size.pages.empty()) SDL_QueryTexture(size.pages.back(), nullptr, nullptr, &pageWidth, &pageHeight);
        if (size.shelfX + ink.w > pageWidth || ink.h > pageHeight) {
            pageWidth = PowerOfTwoAtLeast(std::max(size.pageWidth, ink.w));
            pageHeight = PowerOfTwoAtLeast(std::max(size.lineHeight, ink.h));
            SDL_Texture* page = CreatePage(renderer_, pageWidth, pageHeight);
            placed = page != nullptr;
            if (placed) {
                size.pages.push_back(page);
                size.shelfX = 0;
            }
        }
        if (placed) {
            glyph.page = size.pages.back();
            glyph.source = {size.shelfX, 0, ink.w, ink.h};
            glyph.u0 = static_cast<float>(glyph.source.x) / static_cast<float>(pageWidth);
            glyph.u1 = static_cast<float>(glyph.source.x + ink.w) / static_cast<float>(pageWidth);
            glyph.v1 = static_cast<float>(ink.h) / static_cast<float>(pageHeight);
            glyph.inkX = ink.x + std::min(0, glyph.minX);
            glyph.inkY = ink.y;
            const auto* inkPixels = static_cast<const Uint8*>(argb->pixels) + ink.y * argb->pitch + ink.x * 4;
            placed = SDL_UpdateTexture(glyph.page, &glyph.source, inkPixels, argb->pitch) == 0;
            size.shelfX += ink.w + 1;  // a clear column between glyphs, for renderers that filter
        }
    }
    if (argb && argb != rendered) SDL_FreeSurface(argb);
    SDL_FreeSurface(rendered);
    if (placed) size.glyphs.emplace(codepoint, glyph);
    return placed;
}

const GlyphAtlas::Glyph* GlyphAtlas::GlyphOf(Size& size, int pixelSize, char32_t codepoint) {
    if (auto it = size.glyphs.find(codepoint); it != size.glyphs.end()) return &it->second;
    // A number on screen changes to the other digits soon: they are rendered together, once.
    const bool digit = codepoint >= U'0' && codepoint <= U'9';
    for (char32_t c = digit ? U'0' : codepoint; c <= (digit ? U'9' : codepoint); ++c)
        if (!size.glyphs.count(c) && !Render(size, pixelSize, c)) return nullptr;
    return &size.glyphs.at(codepoint);
}

bool GlyphAtlas::LayOut(std::string_view utf8, int pixelSize, Line& out) {
    out.glyphs.clear();
    Size* size = SizeOf(pixelSize);
    if (!size) return false;
    // Pen positions advance by whole pixels; the picture spans every glyph's extent and every advance.
    int pen = 0, minX = 0, maxX = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t codepoint = 0;
        if (!NextCodepoint(utf8, i, codepoint) || codepoint == U'\n' || codepoint == U'\r') return false;
        const Glyph* glyph = GlyphOf(*size, pixelSize, codepoint);
        if (!glyph) return false;
        minX = std::min(minX, pen + glyph->minX);
        maxX = std::max(maxX, pen + std::max(glyph->maxX, glyph->advance));
        pen += glyph->advance;
        out.glyphs.push_back(glyph);
    }
    out.width = maxX - minX;
    out.height = size->lineHeight;
    out.penStart = -minX;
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
