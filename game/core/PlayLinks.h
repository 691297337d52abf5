#pragma once
// Small reaches from the play core into the scene's other single components, each of which may be
// missing from a reduced scene (tests, tools): the play panel and its animators.
#include "engine/anim/Animator.h"
#include "game/effects/SoundController.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PlayGUI.h"

#include <string>

namespace play_links {

inline PlayGUI* PlayPanel() {
    GUIManager* gui = engine::FindSingle<GUIManager>();
    return gui ? gui->gui_playgame.get() : nullptr;
}

inline void Fire(const engine::Ref<engine::Animator>& anim, const std::string& trigger) {
    if (anim) anim->SetTrigger(trigger);
}

}  // namespace play_links
