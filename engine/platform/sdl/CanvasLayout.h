#pragma once
// Where the canvas sits in a window of any shape: a portrait window from 9:16 to 9:21 is filled
// whole; a wider one gets the largest 9:16 rectangle, a taller one the largest 9:21 rectangle,
// centred, with bars on the two sides that are left over. Laid out in the pixels drawn; mouse
// events come in window points, of which a high-density display has fewer than pixels.
#include "engine/core/Math.h"
#include "engine/core/ScreenShape.h"
#include "engine/raster/PixelSpan.h"

namespace engine {

class CanvasLayout {
public:
    CanvasLayout() = default;
    // The window's drawn size in pixels, how many of them one window point spans, and the insets
    // of the window's edges hidden by a notch or a home bar, in window points.
    CanvasLayout(int windowWidth, int windowHeight, Vector2 pixelsPerPoint = {1, 1}, Insets windowInsets = {});

    const PixelRect& canvas() const { return canvas_; }
    // The parts of the canvas's edges under a notch or a home bar, in canvas pixels; a bar that
    // already keeps the canvas off that edge leaves less of it, or none.
    const Insets& safeInsets() const { return safeInsets_; }
    Vector2 size() const { return {static_cast<float>(canvas_.width), static_cast<float>(canvas_.height)}; }
    Vector2 pixelsPerPoint() const { return pixelsPerPoint_; }

    // A window point (top-left origin) in canvas pixels with the origin at the bottom left.
    Vector2 WindowToCanvas(Vector2 window) const;
    // A canvas point (bottom-left origin) in window pixels (top-left origin).
    Vector2 CanvasToWindow(Vector2 canvas) const;
    // A window point (top-left origin, as mouse events give it) in canvas pixels, and back.
    Vector2 PointToCanvas(Vector2 point) const;
    Vector2 CanvasToPoint(Vector2 canvas) const;

private:
    PixelRect canvas_;
    Insets safeInsets_;
    Vector2 pixelsPerPoint_{1, 1};
};

}  // namespace engine
