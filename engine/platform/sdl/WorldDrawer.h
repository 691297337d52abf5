#pragma once
// Draws the world through the main camera: sprites and particle effects, by sorting order and
// then creation order, each with its colour, alpha, blending, rotation and scale.
#include "engine/platform/sdl/CanvasLayout.h"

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
    WorldDrawer(DrawCalls& draw, PictureCache& pictures) : draw_(draw), pictures_(pictures) {}

    // Fills the canvas with the camera's background, then draws every visible sprite and particle.
    void Draw(const WorldDrawables& drawables, const CanvasLayout& layout);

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

    DrawCalls& draw_;
    PictureCache& pictures_;
    // Kept between frames so a steady frame allocates nothing.
    std::vector<Item> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
