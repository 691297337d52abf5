#include "engine/platform/sdl/UiDrawer.h"

#include "engine/platform/sdl/DrawCalls.h"
#include "engine/platform/sdl/PictureCache.h"
#include "engine/raster/RadialFill.h"
#include "engine/platform/sdl/SdlColor.h"
#include "engine/platform/sdl/TextDrawer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {
// A rectangle of screen pixels (origin bottom left) as a window rectangle (origin top left).
SDL_FRect ToWindow(const Rect& screen, const CanvasLayout& layout) {
    // The top edge in y-up pixels is y + height, and that corner becomes the window rectangle's
    // origin. Only the position is converted; the size is taken over unscaled.
    const Vector2 topLeft = layout.CanvasToWindow({screen.x, screen.y + screen.height});
    return {topLeft.x, topLeft.y, screen.width, screen.height};
}

// A point of the unit box (y up) on a window rectangle, with its texture coordinate.
SDL_Vertex BoxVertex(Vector2 unit, const SDL_FRect& rect, SDL_Color color) {
    // One unit point gives both position and texture coordinate, so a cut picture is not squeezed.
    // On a rectangle at (10, 20) sized 200 by 40, unit (0.25, 1) lands at (60, 20) with texture
    // coordinate (0.25, 0).
    return {{rect.x + unit.x * rect.w, rect.y + (1.0f - unit.y) * rect.h}, color, {unit.x, 1.0f - unit.y}};
}

float AlignX(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left: return 0.0f;
        case TextAlignment::Right: return 1.0f;
        // Centre shares the fallback below, which also catches a value outside the enum.
        case TextAlignment::Center: break;
    }
    return 0.5f;
}
}  // namespace

UiDrawer::UiDrawer(DrawCalls& draw, PictureCache& pictures, TextDrawer& text)
    : draw_(draw), pictures_(pictures), text_(text) {}

UiDrawer::~UiDrawer() {
    if (white_) SDL_DestroyTexture(white_);
}

bool UiDrawer::HeldSize(const Image& image, int width, int height) {
    // The draw order rarely changes: the same place in the last frame's list is looked at first.
    const std::size_t at = drawnAt_.size();
    drawnAt_.push_back({&image, width, height});
    const auto same = [&](const DrawnAt& d) { return d.image == &image && d.width == width && d.height == height; };
    if (at < drawnBefore_.size() && drawnBefore_[at].image == &image) return same(drawnBefore_[at]);
    return std::any_of(drawnBefore_.begin(), drawnBefore_.end(), same);
}

void UiDrawer::FillRect(const SDL_FRect& rect, SDL_Color colour) {
    SDL_SetRenderDrawBlendMode(draw_.renderer(), colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(draw_.renderer(), colour.r, colour.g, colour.b, colour.a);
    draw_.Fill(rect);
}

bool UiDrawer::DrawStraight(const std::string& path, int width, int height, Tint tint, const SDL_FRect& rect,
                            SDL_Surface& pixels) {
    const PictureCache::InMemory kept = pictures_.Kept(path, width, height, Tint{tint.r, tint.g, tint.b, 255}, BlendMode::Alpha, nullptr);
    if (!kept.pixels) return false;
    if (tint.a == 255) return draw_.DrawOnto(pixels, *kept.pixels, rect, kept.opaque ? DrawCalls::Onto::Copy : DrawCalls::Onto::Blend);
    // An opaque picture fades under the tint's alpha, as SDL fades its opaque texture; one with
    // alpha of its own has the tint's multiplied in, as its texture has.
    if (kept.opaque) return draw_.DrawOnto(pixels, *kept.pixels, rect, DrawCalls::Onto::Faded, tint.a);
    const PictureCache::InMemory faded = pictures_.Kept(path, width, height, tint, BlendMode::Alpha, nullptr);
    return faded.pixels && draw_.DrawOnto(pixels, *faded.pixels, rect, DrawCalls::Onto::Blend);
}

bool UiDrawer::ZoomStraight(const std::string& path, int restWidth, int restHeight, Tint tint, const SDL_FRect& rect,
                            SDL_Surface& pixels) {
    const PictureCache::InMemory kept =
        pictures_.Kept(path, restWidth, restHeight, Tint{tint.r, tint.g, tint.b, 255}, BlendMode::Alpha, nullptr);
    if (!kept.pixels) return false;
    const DrawCalls::Onto how = !kept.opaque ? DrawCalls::Onto::Blend : tint.a == 255 ? DrawCalls::Onto::Copy : DrawCalls::Onto::Faded;
    return draw_.DrawScaledOnto(pixels, *kept.pixels, rect, how, tint.a);
}

// Made on first use, as only partly filled images without a picture need it. If creation fails
// white_ stays null, so the next call tries again and the caller skips the image.
SDL_Texture* UiDrawer::White() {
    if (white_) return white_;
    white_ = SDL_CreateTexture(draw_.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        const Uint32 pixel = 0xFFFFFFFFu;
        SDL_UpdateTexture(white_, nullptr, &pixel, sizeof pixel);
    }
    return white_;
}

void UiDrawer::Draw(Scene& scene, const CanvasLayout& layout, SDL_Surface* pixels) {
    CollectUiDrawList(scene, items_);
    std::swap(drawnAt_, drawnBefore_);
    drawnAt_.clear();
    for (const UiDrawItem& item : items_) {
        if (item.image) DrawImage(item, layout, pixels);
        else if (item.text) DrawText(item, layout);
    }
}

void UiDrawer::DrawImage(const UiDrawItem& item, const CanvasLayout& layout, SDL_Surface* pixels) {
    const Image& image = *item.image;
    const float amount = image.fillAmount();
    if (amount <= 0 || image.color.a * item.alpha <= 0) return;
    const SDL_FRect rect = ToWindow(item.screenRect, layout);
    if (rect.w <= 0 || rect.h <= 0) return;
    const Tint tint = ToTint(image.color, item.alpha);

    if (amount >= 1) {
        if (image.sprite.empty()) {
            FillRect(rect, SDL_Color{tint.r, tint.g, tint.b, tint.a});
            return;
        }
        const int width = static_cast<int>(rect.w), height = static_cast<int>(rect.h);
        // Zooming (scaled by a transform above it, at a size new since the last frame): copied
        // scaled from its picture at rest size, so a size that moves every frame makes nothing new.
        const bool zooming = (item.scale.x != 1 || item.scale.y != 1) && item.scale.x != 0 && item.scale.y != 0;
        SDL_Texture* picture = nullptr;
        if (!HeldSize(image, width, height) && zooming) {
            // A hair over the quotient, so that the rest size is the one drawn once the zoom ends.
            constexpr float kRounding = 1e-3f;
            const int restWidth = static_cast<int>(rect.w / std::abs(item.scale.x) + kRounding);
            const int restHeight = static_cast<int>(rect.h / std::abs(item.scale.y) + kRounding);
            // A flat colour fills its rectangle, with nothing to scale.
            if (SDL_Color flat; pictures_.FlatColour(image.sprite.path, tint, flat)) {
                if (!pixels || !draw_.FillOnto(*pixels, rect, flat)) FillRect(rect, flat);
                return;
            }
            if (pixels && ZoomStraight(image.sprite.path, restWidth, restHeight, tint, rect, *pixels)) return;
            picture = pictures_.Zooming(image.sprite.path, restWidth, restHeight, tint);
        } else {
            if (pixels && DrawStraight(image.sprite.path, width, height, tint, rect, *pixels)) return;
            // At the whole-pixel size the renderer copies it at, tint and opacity baked in.
            picture = pictures_.Drawn(image.sprite.path, width, height, tint, BlendMode::Alpha);
        }
        if (picture) draw_.Copy(picture, rect);
        return;
    }
    SDL_Texture* texture = image.sprite.empty() ? White() : pictures_.Scalable(image.sprite.path, rect.w, rect.h);
    if (!texture) return;
    // Partial fills are triangles: the tint goes on the vertices, and texture coordinates cut the
    // picture exactly where the fill ends.
    TintTexture(texture, Color{1, 1, 1, 1}, 1.0f, BlendMode::Alpha);
    const SDL_Color vertexTint{tint.r, tint.g, tint.b, tint.a};
    std::array<SDL_Vertex, 7> vertices{};
    std::array<int, 15> indices{};
    int vertexCount = 0, indexCount = 0;
    if (image.fillMethod == FillMethod::Radial360) {
        const FanOutline fan = RadialFillOutline(image.fillOrigin, image.fillClockwise, amount);
        for (int i = 0; i < fan.count; ++i) vertices[vertexCount++] = BoxVertex(fan.points[i], rect, vertexTint);
        for (int i = 1; i + 1 < fan.count; ++i) {
            indices[indexCount++] = 0;
            indices[indexCount++] = i;
            indices[indexCount++] = i + 1;
        }
    } else {
        const Rect unit = FilledPart({0, 0, 1, 1}, image.fillMethod, image.fillOrigin, amount);
        for (const Vector2 corner : {Vector2{unit.x, unit.y}, Vector2{unit.x + unit.width, unit.y},
                                     Vector2{unit.x + unit.width, unit.y + unit.height}, Vector2{unit.x, unit.y + unit.height}})
            vertices[vertexCount++] = BoxVertex(corner, rect, vertexTint);
        for (const int i : {0, 1, 2, 0, 2, 3}) indices[indexCount++] = i;
    }
    if (indexCount > 0) draw_.Geometry(texture, vertices.data(), vertexCount, indices.data(), indexCount);
}

void UiDrawer::DrawText(const UiDrawItem& item, const CanvasLayout& layout) {
    const Text& label = *item.text;
    const SDL_FRect rect = ToWindow(item.screenRect, layout);
    TextLayout textLayout;
    // A font size of 24 at 1.5 pixels per unit asks for 36 pixels. The vertical alignment and
    // wrapping keep TextLayout's defaults: middle, and broken at the box's width.
    textLayout.pixelSize = label.fontSize * item.pixelsPerUnit;
    textLayout.alignX = AlignX(label.alignment);
    // The group's opacity goes in beside the label's colour instead of being multiplied into it
    // here.
    text_.Draw(label.text, textLayout, label.color, item.alpha, rect.x, rect.y, rect.w, rect.h);
}

}  // namespace engine
