#pragma once
// Draws the UI over the world: images (tinted, shown in part by their fill amount) and text
// labels, each at the opacity its groups give it.
#include "engine/platform/sdl/CanvasLayout.h"
#include "engine/raster/TintBake.h"
#include "engine/ui/UiDrawList.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace engine {

class DrawCalls;
class PictureCache;
class Scene;
class TextDrawer;

class UiDrawer {
public:
    UiDrawer(DrawCalls& draw, PictureCache& pictures, TextDrawer& text);
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;
    ~UiDrawer();

    // `pixels`: the surface the renderer draws on, where whole opaque-tinted images may be drawn
    // straight onto it (see DrawCalls::DrawOnto); null: everything goes through the renderer.
    void Draw(Scene& scene, const CanvasLayout& layout, SDL_Surface* pixels = nullptr);

private:
    void DrawImage(const UiDrawItem& item, const CanvasLayout& layout, SDL_Surface* pixels);
    void DrawText(const UiDrawItem& item, const CanvasLayout& layout);
    SDL_Texture* White();
    void FillRect(const SDL_FRect& rect, SDL_Color colour);
    // Lays a whole image at its drawn size straight onto `pixels` with our own loops, byte for
    // byte what SDL's copy of its texture gives; false where there is no such loop for it.
    bool DrawStraight(const std::string& path, int width, int height, Tint tint, const SDL_FRect& rect, SDL_Surface& pixels);
    // As DrawStraight for a zooming image: its picture at rest size scaled onto `pixels` at `rect`.
    bool ZoomStraight(const std::string& path, int restWidth, int restHeight, Tint tint, const SDL_FRect& rect,
                      SDL_Surface& pixels);
    // Whether this image was drawn whole at this size in the last frame, noting it for the next.
    bool HeldSize(const Image& image, int width, int height);

    DrawCalls& draw_;
    PictureCache& pictures_;
    TextDrawer& text_;
    SDL_Texture* white_ = nullptr;  // images without a picture are plain colour
    std::vector<UiDrawItem> items_;  // kept between frames so a steady frame allocates nothing
    // The sizes images were drawn whole at, in drawing order: this frame's, and the last frame's.
    struct DrawnAt {
        const Image* image;
        int width, height;
    };
    std::vector<DrawnAt> drawnAt_, drawnBefore_;
};

}  // namespace engine
