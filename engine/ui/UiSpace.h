#pragma once
// The layout arithmetic of UI elements, shared by rectangles, drawing and hit-testing.
// Each element has its own space: origin at its pivot, scaled by its local scale.
#include "engine/core/Rect.h"
#include "engine/core/ScreenShape.h"

namespace engine {

class GameObject;

struct UiSpace {
    Rect rect;               // the element's rectangle in its own units
    Vector2 origin{0, 0};    // canvas position of the element's (0, 0)
    Vector2 scale{1, 1};     // canvas units per unit of the element's own

    // The reference area of a canvas on the running engine's screen, clear of its insets; the
    // 1080x1920 area where no engine runs.
    static UiSpace CanvasArea();
    static UiSpace CanvasArea(Vector2 screenSize, Insets insets);
    // The space of a child inside this one: laid out by its RectTransform; an object without one
    // takes its parent's rectangle unchanged.
    UiSpace Child(const GameObject& child) const;
    Rect InCanvas() const;
};

// The space of any element, found by walking up to its canvas (or its root when there is none).
UiSpace SpaceOf(const GameObject& object);

}  // namespace engine
