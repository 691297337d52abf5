#include "engine/platform/sdl/WorldDrawer.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/platform/sdl/DrawCalls.h"
#include "engine/platform/sdl/PictureCache.h"
#include "engine/platform/sdl/SdlColor.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 WorldDrawer::View::ToWindow(Vector3 world) const {
    const float x = (world.x - eye.x) * pixelsPerUnit + static_cast<float>(canvas.width) * 0.5f;
    const float y = (world.y - eye.y) * pixelsPerUnit + static_cast<float>(canvas.height) * 0.5f;
    return {static_cast<float>(canvas.x) + x, static_cast<float>(canvas.y + canvas.height) - y};
}

void WorldDrawer::Draw(Scene& scene, const CanvasLayout& layout) {
    const PixelRect& canvas = layout.canvas();
    const SDL_Rect area{canvas.x, canvas.y, canvas.width, canvas.height};
    Camera* camera = Camera::main();

    const Color background = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    SDL_SetRenderDrawBlendMode(draw_.renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(draw_.renderer(), ColorByte(background.r), ColorByte(background.g), ColorByte(background.b), 255);
    draw_.Fill(area);
    if (!camera || camera->orthographicSize <= 0) return;

    items_.clear();
    scene.ForEachComponent([this](Component& c) {
        if (!c.isActiveAndEnabled()) return;
        const int sequence = static_cast<int>(items_.size());
        if (auto* sprite = dynamic_cast<const SpriteRenderer*>(&c)) {
            if (!sprite->sprite.empty()) items_.push_back({sprite->sortingOrder, sequence, sprite, nullptr});
        } else if (auto* particles = dynamic_cast<const ParticleSystem*>(&c)) {
            if (particles->particleCount() > 0) items_.push_back({particles->sortingOrder, sequence, nullptr, particles});
        }
    });
    // Equal sorting orders keep creation order. A plain sort on both keys, because a stable sort
    // takes a fresh buffer from the heap on every frame.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sequence < b.sequence;
    });

    const Vector3 eye = camera->transform().position();
    const View view{{eye.x, eye.y}, static_cast<float>(canvas.height) / (2.0f * camera->orthographicSize), canvas};
    for (const Item& item : items_) {
        if (item.sprite) DrawSprite(*item.sprite, view);
        else DrawParticles(*item.particles, view);
    }
}

void WorldDrawer::DrawSprite(const SpriteRenderer& sprite, const View& view) {
    const Transform& transform = sprite.transform();
    const Vector3 scale = transform.lossyScale();
    const float width = sprite.size.x * std::abs(scale.x) * view.pixelsPerUnit;
    const float height = sprite.size.y * std::abs(scale.y) * view.pixelsPerUnit;
    if (width < 0.01f || height < 0.01f || sprite.color.a <= 0) return;

    SDL_Texture* texture = pictures_.Get(sprite.sprite.path, width, height);
    if (!texture) return;
    const Vector2 centre = view.ToWindow(transform.position());
    const SDL_FRect rect{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    const int flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    TintTexture(texture, sprite.color, 1.0f, sprite.blend);
    const float angle = transform.worldAngleZ();
    // The plain copy skips the software renderer's rotation pass, by far its slowest path.
    if (angle == 0.0f && flip == 0) {
        draw_.Copy(texture, rect);
        return;
    }
    // The world turns counter-clockwise with y up; SDL turns clockwise with y down.
    draw_.CopyEx(texture, rect, -angle, static_cast<SDL_RendererFlip>(flip));
}

void WorldDrawer::DrawParticles(const ParticleSystem& particles, const View& view) {
    for (const DrawnParticle& p : particles.particles()) {
        const float size = p.size * view.pixelsPerUnit;
        if (size < 0.01f || p.color.a <= 0) continue;
        SDL_Texture* texture = particles.sprite.empty() ? pictures_.SoftDisc() : pictures_.Get(particles.sprite.path, size, size);
        if (!texture) return;
        const Vector2 centre = view.ToWindow(p.position);
        const SDL_FRect rect{centre.x - size * 0.5f, centre.y - size * 0.5f, size, size};
        TintTexture(texture, p.color, 1.0f, particles.blend);
        draw_.Copy(texture, rect);
    }
}

}  // namespace engine
