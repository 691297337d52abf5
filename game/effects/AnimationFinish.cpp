/*
 * Deactivates its own object when AnimFinish is called, so the object can be activated again
 * later.
 */
#include "game/effects/AnimationFinish.h"

#include "engine/scene/Registry.h"
#include "engine/scene/GameObject.h"

void AnimationFinish::AnimFinish() { gameObject().SetActive(false); }

ENGINE_REGISTER(AnimationFinish, "AnimationFinish") { t.method("AnimFinish", &AnimationFinish::AnimFinish); }
