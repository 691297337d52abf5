#pragma once
// Glyphs rendered once per pixel size into shared textures, so that a line of text whose words
// change (a score counting up) is drawn as copies from them, with nothing rendered or allocated.
// A size not drawn in a frame is let go, as the pictures of whole labels are. Where the glyphs go
// in the pages and where a line's pens fall are engine/raster's; this is the SDL_ttf and texture side.
#include "engine/raster/GlyphLine.h"
#include "engine/raster/GlyphPages.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace engine {

class GlyphAtlas {
public:
    struct Glyph {
        SDL_Texture* page = nullptr;  // null: the glyph has no ink (a space)
        SDL_Rect source{0, 0, 0, 0};  // its ink in the page
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the same, as texture coordinates
        int inkX = 0, inkY = 0;       // where the ink starts, from the pen position and the line's top
        GlyphMetrics metrics;
    };
    // One line of text: its glyphs, the pen position of each from the first (fractional, kerned),
    // the width of its picture and where the first pen position is in it.
    struct Line {
        std::vector<const Glyph*> glyphs;
        std::vector<float> pens;
        int width = 0, height = 0;
        float penStart = 0;
    };

    // Sets the one open font to a pixel size and answers it, or null when it cannot.
    using FontAtSize = std::function<_TTF_Font*(int pixelSize)>;
    GlyphAtlas(SDL_Renderer* renderer, FontAtSize fontAtSize);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // The font opened at a large size without hinting, whose advances and kerning, scaled down,
    // place the glyphs of every size; without it glyphs advance by whole pixels, unkerned.
    void SetMetricsFont(_TTF_Font* font, int pixelSize);
    // Lays out UTF-8 text of one line at a pixel size, rendering the glyphs it has not seen at that
    // size. False for text it does not take: a line break, bytes that are not UTF-8, a glyph the
    // font library could not render.
    bool LayOut(std::string_view utf8, int pixelSize, Line& out);
    // Lets go of the sizes not laid out since the last call.
    void EndFrame();

private:
    struct Size {
        explicit Size(int height) : lineHeight(height), shelves(height) {}
        int lineHeight = 0;
        std::vector<SDL_Texture*> pages;
        GlyphShelves shelves;
        std::unordered_map<char32_t, Glyph> glyphs;
        bool usedThisFrame = true;
    };
    Size* SizeOf(int pixelSize);
    // Renders the glyphs of missing_ at a size into its pages.
    bool Render(Size& size, int pixelSize);
    bool RenderAlone(Size& size, _TTF_Font* font, char32_t codepoint, const Glyph& glyph);
    // Copies the ink of a region of a rendered line into a page; `penX` is the glyph's pen position there.
    bool Place(Size& size, char32_t codepoint, Glyph glyph, const SDL_Surface& argb, const SDL_Rect& region, int penX);
    static void Release(Size& size);
    void LearnKerning(char32_t codepoint);
    float ExactAdvance(char32_t codepoint, int pixelSize, int wholeAdvance);

    SDL_Renderer* renderer_;
    FontAtSize fontAtSize_;
    std::unordered_map<int, Size> sizes_;
    _TTF_Font* metrics_ = nullptr;
    int metricsSize_ = 0;
    KerningPairs kerning_;
    // Reused between calls: the glyphs a line needs that are not rendered yet, and those rendered together.
    std::vector<char32_t> missing_;
    std::string run_;
    std::vector<std::pair<char32_t, Glyph>> runGlyphs_;
};

}  // namespace engine
