/*
 * Fits the canvas into the window once, in the constructor, and converts positions with the
 * resulting rectangle. Points are scaled to pixels before the shift and flip, and the way back
 * undoes these steps in reverse order.
 */
#include "engine/platform/sdl/CanvasLayout.h"

#include <algorithm>

namespace engine {

CanvasLayout::CanvasLayout(int windowWidth, int windowHeight, Vector2 pixelsPerPoint) : pixelsPerPoint_(pixelsPerPoint) {
    // A window of zero size counts as one pixel, so the canvas never gets an empty side.
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    // Integer cross-multiplication keeps exact 9:16 windows free of a one-pixel bar.
    if (static_cast<long long>(windowWidth) * kAspectHeight >= static_cast<long long>(windowHeight) * kAspectWidth) {
        canvas_.height = windowHeight;
        // Adding half the divisor rounds to nearest: a 1000 x 1000 window gives (9000 + 8) / 16 =
        // 563 wide.
        canvas_.width = std::max(1, (windowHeight * kAspectWidth + kAspectHeight / 2) / kAspectHeight);
    } else {
        canvas_.width = windowWidth;
        canvas_.height = std::max(1, (windowWidth * kAspectHeight + kAspectWidth / 2) / kAspectWidth);
    }
    // An odd leftover pixel goes to the right or bottom bar: 437 spare columns split into 218 and
    // 219.
    canvas_.x = (windowWidth - canvas_.width) / 2;
    canvas_.y = (windowHeight - canvas_.height) / 2;
}

Vector2 CanvasLayout::WindowToCanvas(Vector2 window) const {
    return {window.x - static_cast<float>(canvas_.x),
            static_cast<float>(canvas_.y + canvas_.height) - window.y};
}

Vector2 CanvasLayout::CanvasToWindow(Vector2 canvas) const {
    return {canvas.x + static_cast<float>(canvas_.x),
            static_cast<float>(canvas_.y + canvas_.height) - canvas.y};
}

Vector2 CanvasLayout::PointToCanvas(Vector2 point) const {
    return WindowToCanvas({point.x * pixelsPerPoint_.x, point.y * pixelsPerPoint_.y});
}

Vector2 CanvasLayout::CanvasToPoint(Vector2 canvas) const {
    const Vector2 window = CanvasToWindow(canvas);
    return {window.x / pixelsPerPoint_.x, window.y / pixelsPerPoint_.y};
}

}  // namespace engine
