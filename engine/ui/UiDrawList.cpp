#include "engine/ui/UiDrawList.h"

#include "engine/loop/Engine.h"
#include "engine/ui/CanvasList.h"
#include "engine/ui/UiTree.h"

#include <cmath>

namespace engine {

void CollectUiDrawList(Scene& scene, std::vector<UiDrawItem>& out) {
    out.clear();
    const Vector2 screen = Canvas::CurrentScreenSize();
    const float canvasScale = Canvas::ScaleFactor(screen);
    ForEachUiNode(scene, Engine::Current().Get<CanvasList>().InDrawingOrder(), [&](const UiNode& node) {
        if (node.alpha <= 0 || (!node.parts.image && !node.parts.text)) return;
        const Rect rect = Canvas::ToScreen(node.space.InCanvas(), screen);
        const float pixelsPerUnit = canvasScale * std::abs(node.space.scale.y);
        const Vector2 scale = node.space.scale;
        if (node.parts.image) out.push_back({rect, node.alpha, pixelsPerUnit, scale, node.parts.image, nullptr});
        if (node.parts.text) out.push_back({rect, node.alpha, pixelsPerUnit, scale, nullptr, node.parts.text});
    });
}

}  // namespace engine
