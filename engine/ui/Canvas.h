#pragma once
// The root of a UI tree: a reference area 1080 wide scaled to the screen's width, 1920 tall at 9:16
// and taller on a taller screen (up to 9:21), so that UI anchored to the top and bottom edges stays
// at them; other shapes are centred with bars. Its children lay out inside the part clear of a
// notch or a home bar. Canvases draw (and take pointers) in order of `sortingOrder`, higher on top.
#include "engine/core/Rect.h"
#include "engine/core/ScreenShape.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    int sortingOrder = 0;

    // Screen pixels per reference unit: the smaller of the two ratios, so the whole area shows.
    static float ScaleFactor(Vector2 screenSize);
    // The reference area's size on this screen, in reference units.
    static Vector2 ReferenceSize(Vector2 screenSize);
    // The part of the reference area clear of the screen's insets (given in screen pixels).
    static Rect SafeArea(Vector2 screenSize, Insets insets);
    // The reference area on the screen, in pixels with the origin at the bottom left.
    static Rect AreaOnScreen(Vector2 screenSize);
    // A rectangle in reference units (origin bottom left of the canvas) in screen pixels.
    static Rect ToScreen(const Rect& inCanvas, Vector2 screenSize);
    static Vector2 ScreenToCanvas(Vector2 screenPoint, Vector2 screenSize);

    // The running engine's screen size, in pixels, and its safe insets.
    static Vector2 CurrentScreenSize();
    static Insets CurrentSafeInsets();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
