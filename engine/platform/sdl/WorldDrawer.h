#pragma once
// Draws the world through the main camera: sprites and particle effects, by sorting order and
// then creation order, each with its colour, alpha, blending, rotation and scale.
#include "engine/platform/sdl/CanvasLayout.h"
#include "engine/platform/sdl/FreshArea.h"
#include "engine/platform/sdl/PictureCache.h"
#include "engine/platform/sdl/TurnedPictures.h"

#include <SDL.h>

#include <vector>

namespace engine {

class Camera;
class DrawCalls;
class ParticleSystem;
class PictureCache;
class SpriteRenderer;
class WorldDrawables;

class WorldDrawer {
public:
    WorldDrawer(DrawCalls& draw, PictureCache& pictures);

    // Fills the canvas with the camera's background, then draws every visible sprite and particle.
    // `pixels`: the surface the renderer draws on, when it copies at whole pixels without scaling
    // and its pixels may be written directly (the software renderer's window). Then unturned
    // pictures are drawn there by our own loops, turned ones are kept turned and blended there too,
    // pictures that land where only the background has
    // been drawn are copied already laid over it, and the background is not filled under them.
    void Draw(const WorldDrawables& drawables, const CanvasLayout& layout, SDL_Surface* pixels = nullptr);

private:
    struct Item {
        int sortingOrder;
        int sequence;  // creation order, which breaks ties
        const SpriteRenderer* sprite;        // one of these two is set
        const ParticleSystem* particles;
    };
    struct View {
        Vector2 eye;
        float pixelsPerUnit;
        PixelRect canvas;
        Vector2 ToWindow(Vector3 world) const;
    };
    void DrawSprite(const SpriteRenderer& sprite, const View& view);
    void DrawParticles(const ParticleSystem& particles, const View& view);
    // Copies an unturned alpha-blended picture laid over the background where that is all it
    // covers; false when the fresh area does not allow it (nothing drawn then).
    bool CopyOverBackground(const SpriteRenderer& sprite, const SDL_FRect& rect, Tint tint);
    // Fills the background that has not been drawn yet wherever `bounds` may draw.
    void FillUnder(const SDL_FRect& bounds);
    void FillRest();

    DrawCalls& draw_;
    PictureCache& pictures_;
    TurnedPictures turned_;
    SDL_Rect canvas_{0, 0, 0, 0};
    FreshArea fresh_;  // where the background fill is still owed
    Tint background_;
    SDL_Surface* pixels_ = nullptr;
    // Kept between frames so a steady frame allocates nothing.
    std::vector<Item> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
