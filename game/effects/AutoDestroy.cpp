/*
 * Has the scene destroy its own object when AnimFinish is called, so the object can't be shown
 * again.
 */
#include "game/effects/AutoDestroy.h"

#include "engine/scene/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

void AutoDestroy::AnimFinish() { gameObject().scene().Destroy(gameObject()); }

ENGINE_REGISTER(AutoDestroy, "AutoDestroy") { t.method("AnimFinish", &AutoDestroy::AnimFinish); }
