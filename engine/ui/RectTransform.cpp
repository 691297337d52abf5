/*
 * Stores no position of its own: the anchored position is read from and written to the transform's
 * local position, and the rectangles are worked out at each call, first in canvas units through
 * SpaceOf, then in pixels through Canvas.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSpace.h"

namespace engine {

Vector2 RectTransform::anchoredPosition() const { return {transform().localPosition.x, transform().localPosition.y}; }

// Leaves the local z as it was.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    transform().localPosition.x = position.x;
    transform().localPosition.y = position.y;
}

Rect RectTransform::RectInCanvas() const { return SpaceOf(gameObject()).InCanvas(); }

Rect RectTransform::ScreenRect() const { return Canvas::ToScreen(RectInCanvas(), Canvas::CurrentScreenSize()); }

ENGINE_REGISTER(RectTransform, "RectTransform") {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("sizeDelta", &RectTransform::sizeDelta);
    // A property, since there is no member to bind.
    t.property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
}

}  // namespace engine
