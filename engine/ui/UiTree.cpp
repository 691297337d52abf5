/*
 * Sorts an object's components by type in one pass, keeping the first enabled one of each kind and
 * ignoring later duplicates.
 */
#include "engine/ui/UiTree.h"

namespace engine {

UiParts UiParts::Of(const GameObject& object) {
    UiParts parts;
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        // A disabled canvas leaves its slot null, so VisitUiNode walks that object as an ordinary
        // element of the outer canvas.
        if (!c->enabled()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            if (!parts.canvas) parts.canvas = canvas;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            if (!parts.group) parts.group = group;
        } else if (auto* image = dynamic_cast<Image*>(c)) {
            if (!parts.image) parts.image = image;
        } else if (auto* text = dynamic_cast<Text*>(c)) {
            if (!parts.text) parts.text = text;
        } else if (auto* button = dynamic_cast<Button*>(c)) {
            if (!parts.button) parts.button = button;
        }
    }
    return parts;
}

}  // namespace engine
