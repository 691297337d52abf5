#pragma once
// Walks the UI in drawing order: canvases by sorting order, and within a canvas each element
// before its children and children in order, so later ones lie on top. Inactive objects are
// skipped with their children; a child holding its own canvas is walked as that canvas.
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSpace.h"

#include <vector>

namespace engine {

class Scene;

// The UI components of one object that take part (enabled ones only).
struct UiParts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;

    static UiParts Of(const GameObject& object);
};

struct UiNode {
    GameObject& object;
    const UiParts& parts;
    const UiSpace& space;   // where it lies in its canvas
    float alpha;            // the groups' opacity over it
    bool takesPointers;     // no group over it lets pointers through
};

namespace detail {
template <class F>
void VisitUiNode(GameObject& object, const UiParts& parts, const UiSpace& space, float alpha, bool takesPointers,
                 F& visit) {
    visit(UiNode{object, parts, space, alpha, takesPointers});
    for (GameObject* child : object.children()) {
        if (!child->activeSelf()) continue;
        const UiParts childParts = UiParts::Of(*child);
        if (childParts.canvas) continue;
        const CanvasGroup* group = childParts.group;
        VisitUiNode(*child, childParts, space.Child(*child), group ? alpha * group->Factor() : alpha,
                    takesPointers && !(group && group->LetsPointersThrough()), visit);
    }
}
}  // namespace detail

// `canvases` in drawing order (CanvasList::InDrawingOrder); those of other scenes are left out.
template <class F>
void ForEachUiNode(const Scene& scene, const std::vector<Canvas*>& canvases, F&& visit) {
    for (Canvas* canvas : canvases) {
        GameObject& root = canvas->gameObject();
        if (&root.scene() != &scene || !canvas->isActiveAndEnabled()) continue;
        const UiParts parts = UiParts::Of(root);
        detail::VisitUiNode(root, parts, UiSpace::CanvasArea(), EffectiveAlpha(root), TakesPointers(root), visit);
    }
}

}  // namespace engine
