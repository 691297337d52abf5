#include "engine/ui/Button.h"

#include "engine/scene/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSpace.h"

namespace engine {

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Each call is copied first: a call may change this button's own list.
    for (std::size_t i = 0; i < onClick.size(); ++i) {
        const ButtonCall call = onClick[i];
        call.Invoke(*this);
    }
}

void Button::OnPointerDown(const PointerEvent& event) {
    if (interactable) pressedBy_ = event.fingerId;
}

void Button::OnPointerUp(const PointerEvent& event) {
    if (pressedBy_ != event.fingerId) return;
    pressedBy_.reset();
    if (event.canceled) return;  // a touch taken away by a pause is no click
    const Rect onScreen = Canvas::ToScreen(SpaceOf(gameObject()).InCanvas(), Canvas::CurrentScreenSize());
    if (onScreen.Contains(event.screenPosition)) Click();
}

void Button::OnDisable() { pressedBy_.reset(); }

ENGINE_REGISTER(Button, "Button") {
    t.field("interactable", &Button::interactable);
    t.field("onClick", &Button::onClick);
    t.method("Click", &Button::Click);
}

}  // namespace engine
