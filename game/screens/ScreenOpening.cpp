/*
 * Clears both triggers before the object is switched on, so that one left from an earlier use is
 * not acted on at the new start; a null animator skips that step.
 */
#include "game/screens/ScreenOpening.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

namespace screens {

void OpenScreen(engine::GameObject& screen, engine::Animator* anim) {
    if (anim) {
        anim->ResetTrigger("show");
        anim->ResetTrigger("hide");
    }
    if (screen.activeSelf()) screen.SetActive(false);
    screen.SetActive(true);
}

}  // namespace screens
