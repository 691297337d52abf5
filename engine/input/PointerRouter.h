#pragma once
// The seam between input and the UI: the UI answers which element takes a pointer at a point.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class PointerRouter {
public:
    virtual ~PointerRouter() = default;
    // The topmost UI element under the point that takes pointer events, or null.
    // Screen pixels, origin at the bottom left.
    virtual GameObject* HitTest(Vector2 screenPosition) = 0;
};

}  // namespace engine
