#pragma once
// The root of a UI tree: a 1080×1920 reference area scaled to the screen, keeping 9:16, centred
// with bars. Canvases draw (and take pointers) in order of `sortingOrder`, higher on top.
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    int sortingOrder = 0;

    // Screen pixels per reference unit: the smaller of the two ratios, so the whole area shows.
    static float ScaleFactor(Vector2 screenSize);
    // The reference area on the screen, in pixels with the origin at the bottom left.
    static Rect AreaOnScreen(Vector2 screenSize);
    // A rectangle in reference units (origin bottom left of the canvas) in screen pixels.
    static Rect ToScreen(const Rect& inCanvas, Vector2 screenSize);
    static Vector2 ScreenToCanvas(Vector2 screenPoint, Vector2 screenSize);

    // The running engine's screen size, in pixels.
    static Vector2 CurrentScreenSize();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
