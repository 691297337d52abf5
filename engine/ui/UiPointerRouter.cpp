#include "engine/ui/UiPointerRouter.h"

#include "engine/ui/CanvasList.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {
bool IsRaycastTarget(const UiParts& parts) {
    return parts.button || (parts.image && parts.image->raycastTarget) || (parts.text && parts.text->raycastTarget);
}

// The nearest object from the hit up to its canvas that holds an enabled button, or the hit.
GameObject* Receiver(GameObject& hit) {
    for (GameObject* o = &hit; o; o = o->parent()) {
        const UiParts parts = UiParts::Of(*o);
        if (parts.button) return o;
        if (parts.canvas) break;
    }
    return &hit;
}
}  // namespace

GameObject* UiPointerRouter::HitTest(Vector2 screenPosition) {
    const Vector2 screen = engine_.platform().ScreenSize();
    const Vector2 point = Canvas::ScreenToCanvas(screenPosition, screen);
    GameObject* topmost = nullptr;
    // Everything is walked bottom first; the last element under the point lies on top.
    ForEachUiNode(engine_.scene(), engine_.Get<CanvasList>().InDrawingOrder(), [&](const UiNode& node) {
        if (node.takesPointers && node.alpha > 0 && IsRaycastTarget(node.parts) && node.space.InCanvas().Contains(point))
            topmost = &node.object;
    });
    return topmost ? Receiver(*topmost) : nullptr;
}

}  // namespace engine
