#pragma once
// Opening a screen or window so that it always plays its "show" from the start.
namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace screens {

// Clears the screen's pending "show" and "hide" and activates it. A screen still active (playing
// its "hide") is deactivated first, so the end of that "hide" cannot hide the screen just opened.
void OpenScreen(engine::GameObject& screen, engine::Animator* anim);

}  // namespace screens
