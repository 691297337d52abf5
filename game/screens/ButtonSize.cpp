#include "game/screens/ButtonSize.h"

#include "engine/scene/Registry.h"
#include "engine/scene/GameObject.h"
#include "game/effects/SoundController.h"

void ButtonSize::Awake() {
    rect_ = &transform();
    normSize = rect_->localScale.x;
}

void ButtonSize::OnPointerDown(const engine::PointerEvent&) {
    pressed_ = true;
    rect_->localScale = engine::Vector3(minSize);
}

void ButtonSize::OnPointerUp(const engine::PointerEvent& event) {
    pressed_ = false;
    rect_->localScale = engine::Vector3(normSize);
    // A touch taken away by a pause was not released: the button is back at rest but gives no click.
    if (event.canceled) return;
    PlaySound(SoundController::MENU_CLICK);
}

// A button hidden while held (its window closed under the finger) is back at rest when shown again.
void ButtonSize::OnDisable() {
    if (!pressed_) return;
    pressed_ = false;
    rect_->localScale = engine::Vector3(normSize);
}

ENGINE_REGISTER(ButtonSize, "ButtonSize") {
    t.field("minSize", &ButtonSize::minSize);
    t.field("normSize", &ButtonSize::normSize);
}
