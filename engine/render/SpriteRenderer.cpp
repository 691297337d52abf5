#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Registry.h"

namespace engine {

ENGINE_REGISTER(SpriteRenderer, "SpriteRenderer") {
    t.field("sprite", &SpriteRenderer::sprite);
    t.field("color", &SpriteRenderer::color);
    t.field("size", &SpriteRenderer::size);
    t.field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.field("blend", &SpriteRenderer::blend);
}

}  // namespace engine
