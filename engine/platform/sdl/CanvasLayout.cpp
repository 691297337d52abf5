#include "engine/platform/sdl/CanvasLayout.h"

#include <algorithm>

namespace engine {

CanvasLayout::CanvasLayout(int windowWidth, int windowHeight, Vector2 pixelsPerPoint, Insets windowInsets)
    : pixelsPerPoint_(pixelsPerPoint) {
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    // Integer cross-multiplication keeps exact 9:16 and 9:21 windows free of a one-pixel bar.
    const long long across = static_cast<long long>(windowWidth), down = static_cast<long long>(windowHeight);
    canvas_.width = windowWidth;
    canvas_.height = windowHeight;
    if (across * kWidestShapeHeight > down * kShapeWidth) {
        canvas_.width = std::max(1, (windowHeight * kShapeWidth + kWidestShapeHeight / 2) / kWidestShapeHeight);
    } else if (across * kTallestShapeHeight < down * kShapeWidth) {
        canvas_.height = std::max(1, (windowWidth * kTallestShapeHeight + kShapeWidth / 2) / kShapeWidth);
    }
    canvas_.x = (windowWidth - canvas_.width) / 2;
    canvas_.y = (windowHeight - canvas_.height) / 2;
    const float barX = static_cast<float>(canvas_.x), barY = static_cast<float>(canvas_.y);
    safeInsets_ = {std::max(0.0f, windowInsets.left * pixelsPerPoint.x - barX),
                   std::max(0.0f, windowInsets.right * pixelsPerPoint.x - barX),
                   std::max(0.0f, windowInsets.top * pixelsPerPoint.y - barY),
                   std::max(0.0f, windowInsets.bottom * pixelsPerPoint.y - barY)};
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
