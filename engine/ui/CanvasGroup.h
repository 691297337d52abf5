#pragma once
// One opacity for an element and everything below it; nested groups multiply. A group that does
// not block raycasts, or is fully transparent, lets pointers through to what lies beneath.
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;

    // This group's share of the opacity, within 0..1 (none when the component is disabled).
    float Factor() const;
    // Whether pointers pass through this group and its children to what lies beneath.
    bool LetsPointersThrough() const;
};

// The product of the enabled groups on the object and all its parents.
float EffectiveAlpha(const GameObject& object);
// False when a group on the object or a parent lets pointers through.
bool TakesPointers(const GameObject& object);

}  // namespace engine
