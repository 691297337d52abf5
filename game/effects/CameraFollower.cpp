/*
 * Takes over the target's x and y on each update but keeps its own z, and stays where it is
 * without a target.
 */
#include "game/effects/CameraFollower.h"

#include "engine/scene/Registry.h"
#include "engine/scene/GameObject.h"

void CameraFollower::Update() {
    if (!target) return;
    const engine::Vector3 followed = target->transform().position();
    transform().SetPosition({followed.x, followed.y, transform().position().z});
}

ENGINE_REGISTER(CameraFollower, "CameraFollower") { t.field("target", &CameraFollower::target); }
