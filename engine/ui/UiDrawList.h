#pragma once
// What the back end draws of the UI, bottom first: each enabled image and text label on an
// active object, with its place on the screen and the opacity its groups give it.
#include "engine/core/Rect.h"

#include <vector>

namespace engine {

class Image;
class Scene;
class Text;

struct UiDrawItem {
    Rect screenRect;            // pixels, origin at the bottom left
    float alpha = 1;            // from the groups above; multiply with the element's own colour
    float pixelsPerUnit = 1;    // screen pixels per reference unit here (for font sizes)
    Vector2 scale{1, 1};        // the local scales over it multiplied: {1, 1} at rest size
    const Image* image = nullptr;  // exactly one of image and text is set
    const Text* text = nullptr;
};

// Clears `out` and fills it in drawing order; elements whose groups make them fully transparent
// are left out. Reusing the same vector allocates nothing once it has grown.
void CollectUiDrawList(Scene& scene, std::vector<UiDrawItem>& out);

}  // namespace engine
