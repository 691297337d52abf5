/*
 * Converts between reference units and screen pixels with one uniform scale and a centring offset,
 * and keeps a canvas in the engine's CanvasList while it is enabled. The conversions take the
 * screen size as a parameter; CurrentScreenSize supplies it from the running engine's platform.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "engine/ui/CanvasList.h"

#include <algorithm>

namespace engine {

float Canvas::ScaleFactor(Vector2 screenSize) {
    return std::min(screenSize.x / kReferenceWidth, screenSize.y / kReferenceHeight);
}

Rect Canvas::AreaOnScreen(Vector2 screenSize) {
    const float scale = ScaleFactor(screenSize);
    const float width = kReferenceWidth * scale, height = kReferenceHeight * scale;
    // On a 1080×2400 screen the scale is min(1, 1.25) = 1, so the area starts at y = 240, with
    // equal bars below and above.
    return {(screenSize.x - width) / 2, (screenSize.y - height) / 2, width, height};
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

void Canvas::OnEnable() { Engine::Current().Get<CanvasList>().Add(*this); }

void Canvas::OnDisable() {
    // The engine may already be going away; then there is no list to leave.
    if (Engine* engine = Engine::TryCurrent())
        if (auto* list = engine->Find<CanvasList>()) list->Remove(*this);
}

ENGINE_REGISTER(Canvas, "Canvas") { t.field("sortingOrder", &Canvas::sortingOrder); }

}  // namespace engine
