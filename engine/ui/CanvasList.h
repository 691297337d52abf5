#pragma once
// The engine's enabled canvases, kept by the canvases themselves as they are enabled and disabled,
// so that drawing and hit-testing need not search the scene every frame. Made when the first
// canvas is enabled, it hands the UI's pointer router to the Input service.
#include "engine/loop/Engine.h"

#include <vector>

namespace engine {

class Canvas;

class CanvasList : public Service {
public:
    explicit CanvasList(Engine& engine);

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // Canvases by sorting order, bottom first; equal orders keep the order they were enabled in.
    // The vector is reused between calls.
    const std::vector<Canvas*>& InDrawingOrder();

private:
    std::vector<Canvas*> enabled_;
    std::vector<Canvas*> sorted_;
};

}  // namespace engine
