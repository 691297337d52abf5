/*
 * Puts the component on the engine's drawing list when it is enabled and takes it off when
 * disabled, and registers its fields by name with the type.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/WorldDrawables.h"
#include "engine/scene/Registry.h"

namespace engine {

void SpriteRenderer::OnEnable() { WorldDrawables::AddToCurrent(*this, WorldDrawables::Kind::Sprite); }

void SpriteRenderer::OnDisable() { WorldDrawables::RemoveFromCurrent(*this); }

ENGINE_REGISTER(SpriteRenderer, "SpriteRenderer") {
    t.field("sprite", &SpriteRenderer::sprite);
    t.field("color", &SpriteRenderer::color);
    t.field("size", &SpriteRenderer::size);
    t.field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.field("blend", &SpriteRenderer::blend);
}

}  // namespace engine
