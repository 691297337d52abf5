/*
 * Combines the groups on an object and its parents by walking up to the root: opacities multiply,
 * while one group that lets pointers through decides for everything below it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Registry.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

float CanvasGroup::Factor() const { return enabled() ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f; }

// Tests the raw alpha, so a negative value counts as transparent too; a disabled group has no say.
bool CanvasGroup::LetsPointersThrough() const { return enabled() && (!blocksRaycasts || alpha <= 0); }

float EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    for (const GameObject* o = &object; o; o = o->parent())
        if (const auto* group = o->GetComponent<CanvasGroup>()) alpha *= group->Factor();
    // A group of 0.5 inside another of 0.5 gives 0.25.
    return alpha;
}

bool TakesPointers(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const auto* group = o->GetComponent<CanvasGroup>(); group && group->LetsPointersThrough()) return false;
    return true;
}

ENGINE_REGISTER(CanvasGroup, "CanvasGroup") {
    t.field("alpha", &CanvasGroup::alpha);
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine
