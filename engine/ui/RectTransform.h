#pragma once
// A UI element's rectangle: anchors in its parent's rectangle, a pivot, and a size added to the
// anchors' span. The anchored position (pivot relative to the anchors) is the transform's local
// position x and y, and the transform's local scale scales the element about its pivot, so the
// same animation curves move UI and world objects alike. Rotation is not applied to UI.
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // In reference units, origin at the canvas's bottom left, through every parent up to the canvas.
    Rect RectInCanvas() const;
    // In screen pixels, origin at the bottom left.
    Rect ScreenRect() const;
};

}  // namespace engine
