#include "engine/platform/sdl/WorldDrawer.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/platform/sdl/DrawCalls.h"
#include "engine/platform/sdl/PictureCache.h"
#include "engine/platform/sdl/SdlColor.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawables.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 WorldDrawer::View::ToWindow(Vector3 world) const {
    const float x = (world.x - eye.x) * pixelsPerUnit + static_cast<float>(canvas.width) * 0.5f;
    const float y = (world.y - eye.y) * pixelsPerUnit + static_cast<float>(canvas.height) * 0.5f;
    return {static_cast<float>(canvas.x) + x, static_cast<float>(canvas.y + canvas.height) - y};
}

void WorldDrawer::Draw(const WorldDrawables& drawables, const CanvasLayout& layout) {
    const PixelRect& canvas = layout.canvas();
    const SDL_FRect area{static_cast<float>(canvas.x), static_cast<float>(canvas.y), static_cast<float>(canvas.width),
                         static_cast<float>(canvas.height)};
    Camera* camera = Camera::main();

    const Color background = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    SDL_SetRenderDrawBlendMode(draw_.renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(draw_.renderer(), ColorByte(background.r), ColorByte(background.g), ColorByte(background.b), 255);
    draw_.Fill(area);
    if (!camera || camera->orthographicSize <= 0) return;

    items_.clear();
    for (const WorldDrawables::Entry& entry : drawables.InSceneOrder()) {
        const int sequence = static_cast<int>(items_.size());
        if (entry.kind == WorldDrawables::Kind::Sprite) {
            const auto& sprite = static_cast<const SpriteRenderer&>(*entry.component);
            if (!sprite.sprite.empty()) items_.push_back({sprite.sortingOrder, sequence, &sprite, nullptr});
        } else {
            const auto& particles = static_cast<const ParticleSystem&>(*entry.component);
            if (particles.particleCount() > 0) items_.push_back({particles.sortingOrder, sequence, nullptr, &particles});
        }
    }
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

    // At the whole-pixel size the renderer copies it at, so that the copy needs no scaling.
    SDL_Texture* texture = pictures_.Drawn(sprite.sprite.path, static_cast<int>(width), static_cast<int>(height),
                                           ToTint(sprite.color, 1.0f), sprite.blend);
    if (!texture) return;
    const Vector2 centre = view.ToWindow(transform.position());
    const SDL_FRect rect{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    const int flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    const float angle = transform.worldAngleZ();
    // The plain copy skips the software renderer's rotation pass, by far its slowest path.
    if (angle == 0.0f && flip == 0) {
        draw_.Copy(texture, rect);
        return;
    }
    // The world turns counter-clockwise with y up; SDL turns clockwise with y down.
    draw_.CopyEx(texture, rect, -angle, static_cast<SDL_RendererFlip>(flip));
}

// One batch for the whole system: a quad per particle, its colour on the vertices.
void WorldDrawer::DrawParticles(const ParticleSystem& particles, const View& view) {
    float largest = 0;
    for (const DrawnParticle& p : particles.particles()) largest = std::max(largest, p.size * view.pixelsPerUnit);
    SDL_Texture* texture = particles.sprite.empty() ? pictures_.SoftDisc() : pictures_.Scalable(particles.sprite.path, largest, largest);
    if (!texture) return;
    vertices_.clear();
    indices_.clear();
    for (const DrawnParticle& p : particles.particles()) {
        const float size = p.size * view.pixelsPerUnit;
        if (size < 0.01f || p.color.a <= 0) continue;
        const Vector2 centre = view.ToWindow(p.position);
        const float left = centre.x - size * 0.5f, top = centre.y - size * 0.5f;
        const Tint tint = ToTint(p.color, 1.0f);
        const SDL_Color color{tint.r, tint.g, tint.b, tint.a};
        const int first = static_cast<int>(vertices_.size());
        vertices_.push_back({{left, top}, color, {0, 0}});
        vertices_.push_back({{left + size, top}, color, {1, 0}});
        vertices_.push_back({{left + size, top + size}, color, {1, 1}});
        vertices_.push_back({{left, top + size}, color, {0, 1}});
        for (const int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + corner);
    }
    if (indices_.empty()) return;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, ToSdlBlend(particles.blend));
    draw_.Geometry(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                   static_cast<int>(indices_.size()));
}

}  // namespace engine
