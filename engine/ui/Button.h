#pragma once
// A pressable UI element: a pointer that goes down on it and comes up inside its rectangle makes
// it click, which runs its bound calls in order. Each call is guarded, so one that fails is
// logged and the others still run.
#include "engine/scene/Component.h"
#include "engine/ui/ButtonCall.h"

#include <optional>
#include <vector>

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    std::vector<ButtonCall> onClick;

    // What a completed press does (also for scripts); nothing while the button is not
    // interactable or not active and enabled.
    void Click();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDisable() override;

private:
    std::optional<int> pressedBy_;  // the finger that went down on the button
};

}  // namespace engine
