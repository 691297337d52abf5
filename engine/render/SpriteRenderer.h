#pragma once
// Draws a picture in the world at its object's transform: one world unit is `pixelsPerUnit`
// pixels of the picture's own size (`size` in world units when set).
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

enum class BlendMode { Alpha, Additive };

class SpriteRenderer : public Component {
public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
    Vector2 size{1, 1};     // world units at scale 1
    int sortingOrder = 0;   // higher draws later (on top)
    BlendMode blend = BlendMode::Alpha;

    void OnEnable() override;
    void OnDisable() override;
};

template <>
inline std::vector<std::string_view> EnumNames<BlendMode>() {
    return {"alpha", "additive"};
}

}  // namespace engine
