#pragma once
// Small reaches from the play core into the scene's other single components, each of which may be
// missing from a reduced scene (tests, tools): the play panel, its animators, the sound controller.
#include "engine/anim/Animator.h"
#include "game/effects/SoundController.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PlayGUI.h"

#include <string>

namespace play_links {

inline PlayGUI* PlayPanel() {
    GUIManager* gui = GUIManager::GetInstance();
    return gui ? gui->gui_playgame.get() : nullptr;
}

inline void Fire(const engine::Ref<engine::Animator>& anim, const std::string& trigger) {
    if (anim) anim->SetTrigger(trigger);
}

inline void PlaySound(SoundController::SingleType type) {
    if (SoundController* sound = SoundController::GetInstance()) sound->PlaySingle(type);
}

}  // namespace play_links
