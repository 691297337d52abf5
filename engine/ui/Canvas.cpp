#include "engine/ui/Canvas.h"

#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "engine/ui/CanvasList.h"

#include <algorithm>

namespace engine {

float Canvas::ScaleFactor(Vector2 screenSize) {
    return std::min(screenSize.x / kReferenceWidth, screenSize.y / kReferenceHeight);
}

Vector2 Canvas::ReferenceSize(Vector2 screenSize) {
    const float scale = ScaleFactor(screenSize);
    const float tallest = kReferenceWidth / kTallestAspect;
    const float height = scale > 0 ? std::clamp(screenSize.y / scale, kReferenceHeight, tallest) : kReferenceHeight;
    return {kReferenceWidth, height};
}

Rect Canvas::AreaOnScreen(Vector2 screenSize) {
    const float scale = ScaleFactor(screenSize);
    const Vector2 reference = ReferenceSize(screenSize);
    const float width = reference.x * scale, height = reference.y * scale;
    return {(screenSize.x - width) / 2, (screenSize.y - height) / 2, width, height};
}

Rect Canvas::SafeArea(Vector2 screenSize, Insets insets) {
    const Vector2 reference = ReferenceSize(screenSize);
    const float scale = ScaleFactor(screenSize);
    if (scale <= 0) return {0, 0, reference.x, reference.y};
    // Insets are measured from the screen's edges; bars already keep the area off some of them.
    const Rect area = AreaOnScreen(screenSize);
    const float left = std::max(0.0f, insets.left - area.x) / scale;
    const float right = std::max(0.0f, insets.right - area.x) / scale;
    const float bottom = std::max(0.0f, insets.bottom - area.y) / scale;
    const float top = std::max(0.0f, insets.top - area.y) / scale;
    return {left, bottom, std::max(0.0f, reference.x - left - right), std::max(0.0f, reference.y - bottom - top)};
}

Rect Canvas::ToScreen(const Rect& r, Vector2 screenSize) {
    const Rect area = AreaOnScreen(screenSize);
    const float scale = ScaleFactor(screenSize);
    return {area.x + r.x * scale, area.y + r.y * scale, r.width * scale, r.height * scale};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p, Vector2 screenSize) {
    const Rect area = AreaOnScreen(screenSize);
    const float scale = ScaleFactor(screenSize);
    // Undoes ToScreen for a point. A point in the bars gives coordinates outside the reference
    // area, and the screen size must not be zero, as the scale divides.
    return {(p.x - area.x) / scale, (p.y - area.y) / scale};
}

Vector2 Canvas::CurrentScreenSize() { return Engine::Current().platform().ScreenSize(); }

Insets Canvas::CurrentSafeInsets() { return Engine::Current().platform().SafeInsets(); }

void Canvas::OnEnable() { Engine::Current().Get<CanvasList>().Add(*this); }

void Canvas::OnDisable() {
    // The engine may already be going away; then there is no list to leave.
    if (Engine* engine = Engine::TryCurrent())
        if (auto* list = engine->Find<CanvasList>()) list->Remove(*this);
}

ENGINE_REGISTER(Canvas, "Canvas") { t.field("sortingOrder", &Canvas::sortingOrder); }

}  // namespace engine
