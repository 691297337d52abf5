#pragma once
// Finds the UI element that takes a pointer: the topmost, in drawing order, of the active raycast
// targets under the point (images and labels with raycastTarget, and buttons). Groups that let
// pointers through, or are fully transparent, are passed over with their children. A hit on a
// button's picture or label goes to the button's object, so the button sees the press.
#include "engine/input/PointerRouter.h"
#include "engine/loop/Engine.h"

namespace engine {

class UiPointerRouter : public PointerRouter, public Service {
public:
    explicit UiPointerRouter(Engine& engine) : engine_(engine) {}

    // The engine's router (the Input service asks it when a touch begins).
    static UiPointerRouter& Of(Engine& engine) { return engine.Get<UiPointerRouter>(); }

    GameObject* HitTest(Vector2 screenPosition) override;

private:
    Engine& engine_;
};

}  // namespace engine
