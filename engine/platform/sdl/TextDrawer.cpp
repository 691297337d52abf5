#include "engine/platform/sdl/TextDrawer.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/DrawCalls.h"
#include "engine/platform/sdl/SdlColor.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

namespace engine {

namespace {
// The limits themselves count as centred: 0.25 and 0.75 give centre, 0.2 gives left and 0.8 gives
// right.
int WrappedAlign(float alignX) {
    return alignX < 0.25f ? TTF_WRAPPED_ALIGN_LEFT : alignX > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
}
}  // namespace

TextDrawer::TextDrawer(DrawCalls& draw, std::string fontPath)
    : draw_(draw),
      fontPath_(std::move(fontPath)),
      atlas_(draw.renderer(), [this](int pixelSize) { return FontOfSize(pixelSize); }) {
    // Opened once up front so that a missing font is one clear error at start, not one per label.
    constexpr int kFirstSize = 16;
    if ((font_ = TTF_OpenFont(fontPath_.c_str(), kFirstSize))) {
        fontAvailable_ = true;
        fontSize_ = kFirstSize;
        // Hinted only vertically: the glyphs keep the widths their fractional advances assume.
        TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
    } else {
        fontError_ = TTF_GetError();
        return;
    }
    if ((metrics_ = TTF_OpenFont(fontPath_.c_str(), kMetricsSize))) {
        TTF_SetFontHinting(metrics_, TTF_HINTING_NONE);
        TTF_SetFontKerning(metrics_, 1);
        atlas_.SetMetricsFont(metrics_, kMetricsSize);
    } else {
        Log::Warning("font \"{}\" gave no metrics at {} pixels ({}): text is set in whole pixels", fontPath_,
                     kMetricsSize, TTF_GetError());
    }
}

TextDrawer::~TextDrawer() {
    for (auto& [key, r] : rendered_) SDL_DestroyTexture(r.texture);
    if (metrics_) TTF_CloseFont(metrics_);
    if (font_) TTF_CloseFont(font_);
}

// The font is resized only when the size differs from the last one set. Draw asks for at least 1
// pixel, so the 0 stored after a failure matches no request of its own.
TTF_Font* TextDrawer::FontOfSize(int pixelSize) {
    if (!font_) return nullptr;
    if (pixelSize != fontSize_) {
        if (TTF_SetFontSize(font_, pixelSize) != 0) {
            Log::Error("font \"{}\" could not be set to {} pixels: {}", fontPath_, pixelSize, TTF_GetError());
            fontSize_ = 0;  // unknown now: set again next time
            return nullptr;
        }
        fontSize_ = pixelSize;
    }
    return font_;
}

// The text comes last in the key, so colons inside it cannot be confused with the separators:
// "Score" at 24 pixels, unwrapped and with align 0, is "24:0:0:Score". Colour is left out because
// the texture is white and tinted at each draw. A failure is not stored, so the next draw tries
// again.
const TextDrawer::Rendered* TextDrawer::Render(std::string_view text, int pixelSize, int wrapWidth, int align) {
    key_.clear();
    key_.append(std::to_string(pixelSize)).append(1, ':').append(std::to_string(wrapWidth)).append(1, ':');
    key_.append(std::to_string(align)).append(1, ':').append(text);
    if (auto it = rendered_.find(key_); it != rendered_.end()) {
        it->second.usedThisFrame = true;
        return &it->second;
    }

    TTF_Font* font = FontOfSize(pixelSize);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align);
    const std::string utf8(text);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, static_cast<Uint32>(wrapWidth))
                                         : TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    if (!surface) return nullptr;
    Rendered r;
    r.texture = SDL_CreateTextureFromSurface(draw_.renderer(), surface);
    r.width = surface->w;
    r.height = surface->h;
    SDL_FreeSurface(surface);
    if (!r.texture) return nullptr;
    return &rendered_.emplace(key_, r).first->second;
}

void TextDrawer::Draw(std::string_view text, const TextLayout& layout, const Color& color, float alpha, float x,
                      float y, float width, float height) {
    if (!fontAvailable_ || text.empty() || alpha * color.a <= 0) return;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(layout.pixelSize)));
    // Rounded down so that lines stay within the box, and at least 1 because 0 stands for no
    // wrapping.
    const int wrapWidth = layout.wrap ? std::max(1, static_cast<int>(std::floor(width))) : 0;
    const int align = WrappedAlign(layout.alignX);
    if (DrawLine(text, pixelSize, wrapWidth, align, layout, color, alpha, x, y, width, height)) return;
    const Rendered* r = Render(text, pixelSize, wrapWidth, align);
    if (!r) return;
    // The alignment shares out the spare room: an 80-pixel picture in a 200-pixel box at 0.5
    // starts 60 pixels in. A picture wider than the box gets a negative offset and overhangs it.
    const SDL_FRect rect{x + (width - static_cast<float>(r->width)) * layout.alignX,
                         y + (height - static_cast<float>(r->height)) * layout.alignY, static_cast<float>(r->width),
                         static_cast<float>(r->height)};
    TintTexture(r->texture, color, alpha, BlendMode::Alpha);
    draw_.Copy(r->texture, rect);
}

bool TextDrawer::DrawLine(std::string_view text, int pixelSize, int wrapWidth, int align, const TextLayout& layout,
                          const Color& color, float alpha, float x, float y, float width, float height) {
    if (!atlas_.LayOut(text, pixelSize, line_)) return false;
    if (wrapWidth > 0 && line_.width > wrapWidth) return false;  // it breaks into lines
    // Placed as the whole line's picture would be: a wrapped line that is not left-aligned fills
    // the wrapping width, with the line aligned inside it (a centred line's odd pixel to the right).
    int pictureWidth = line_.width, lineOffset = 0;
    if (wrapWidth > 0 && align != TTF_WRAPPED_ALIGN_LEFT) {
        pictureWidth = wrapWidth;
        lineOffset = align == TTF_WRAPPED_ALIGN_CENTER ? (wrapWidth - line_.width + 1) / 2 : wrapWidth - line_.width;
    }
    const float left = x + (width - static_cast<float>(pictureWidth)) * layout.alignX + static_cast<float>(lineOffset) + line_.penStart;
    const float top = y + (height - static_cast<float>(line_.height)) * layout.alignY;
    // One batch of quads per atlas page, tinted by their vertices: a label is one draw call.
    const Tint tint = ToTint(color, alpha);
    const SDL_Color vertexColor{tint.r, tint.g, tint.b, tint.a};
    // Each glyph sits on the whole pixel nearest its fractional pen, so that its picture stays sharp.
    const float row = std::round(top);
    SDL_Texture* page = nullptr;
    for (std::size_t i = 0; i < line_.glyphs.size(); ++i) {
        const GlyphAtlas::Glyph* glyph = line_.glyphs[i];
        if (glyph->page) {
            if (glyph->page != page) FlushGlyphs(page);
            page = glyph->page;
            const float x0 = std::round(left + line_.pens[i]) + static_cast<float>(glyph->inkX);
            const float y0 = row + static_cast<float>(glyph->inkY);
            const float x1 = x0 + static_cast<float>(glyph->source.w), y1 = y0 + static_cast<float>(glyph->source.h);
            const int first = static_cast<int>(vertices_.size());
            vertices_.push_back({{x0, y0}, vertexColor, {glyph->u0, glyph->v0}});
            vertices_.push_back({{x1, y0}, vertexColor, {glyph->u1, glyph->v0}});
            vertices_.push_back({{x1, y1}, vertexColor, {glyph->u1, glyph->v1}});
            vertices_.push_back({{x0, y1}, vertexColor, {glyph->u0, glyph->v1}});
            for (const int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + corner);
        }
    }
    FlushGlyphs(page);
    return true;
}

// Both lists are emptied even when nothing is drawn, so that no quads carry over to another page
// or label.
void TextDrawer::FlushGlyphs(SDL_Texture* page) {
    if (page && !indices_.empty())
        draw_.Geometry(page, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

// Clearing the flag on the entries that stay means each must be drawn again next frame to survive
// the next call.
void TextDrawer::EndFrame() {
    atlas_.EndFrame();
    for (auto it = rendered_.begin(); it != rendered_.end();) {
        if (it->second.usedThisFrame) {
            it->second.usedThisFrame = false;
            ++it;
        } else {
            SDL_DestroyTexture(it->second.texture);
            it = rendered_.erase(it);
        }
    }
}

}  // namespace engine
