#include "engine/ui/UiSpace.h"

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

UiSpace UiSpace::CanvasArea(Vector2 screenSize, Insets insets) {
    const Rect safe = Canvas::SafeArea(screenSize, insets);
    // The space's origin stays at the area's corner: the safe part is a rectangle inside it.
    return {safe, {0, 0}, {1, 1}};
}

UiSpace UiSpace::CanvasArea() {
    if (!Engine::TryCurrent()) return {{0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight}, {0, 0}, {1, 1}};
    return CanvasArea(Canvas::CurrentScreenSize(), Canvas::CurrentSafeInsets());
}

UiSpace UiSpace::Child(const GameObject& child) const {
    const auto* rt = child.GetComponent<RectTransform>();
    if (!rt) return *this;
    const Vector2 parentMin{rect.x, rect.y};
    const Vector2 parentSize{rect.width, rect.height};
    const Vector2 anchorLow = parentMin + rt->anchorMin * parentSize;
    const Vector2 anchorHigh = parentMin + rt->anchorMax * parentSize;
    // Equal anchors leave sizeDelta as the whole size; anchors 0 and 1 add it to the parent's, so
    // 400 with -20 gives 380.
    const Vector2 size = anchorHigh - anchorLow + rt->sizeDelta;
    const Vector2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * rt->pivot + rt->anchoredPosition();
    const Vector3& localScale = child.transform().localScale;
    // Pivot 0.5 and width 300 put x at -150.
    return {{-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y},
            origin + scale * pivotInParent,
            scale * Vector2{localScale.x, localScale.y}};
}

Rect UiSpace::InCanvas() const {
    const Vector2 a = origin + scale * Vector2{rect.x, rect.y};
    const Vector2 b = origin + scale * Vector2{rect.x + rect.width, rect.y + rect.height};
    // A negative scale mirrors the element; its rectangle stays the same area.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

UiSpace SpaceOf(const GameObject& object) {
    // Tested before the parent, so a nested canvas starts afresh from the reference area.
    if (object.GetComponent<Canvas>() || !object.parent()) return UiSpace::CanvasArea();
    return SpaceOf(*object.parent()).Child(object);
}

}  // namespace engine
