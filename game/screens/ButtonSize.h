#pragma once
// A pressable button shrinks while a pointer holds it and clicks when released.
#include "engine/scene/Component.h"

class ButtonSize : public engine::Component {
public:
    float minSize = 0.9f;
    float normSize = 1.0f;

    void Awake() override;
    void OnPointerDown(const engine::PointerEvent&) override;
    void OnPointerUp(const engine::PointerEvent&) override;
    void OnDisable() override;

private:
    engine::Transform* rect_ = nullptr;
    bool pressed_ = false;  // a pointer went down and has not been released
};
