#include "game/effects/CameraFollower.h"

#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/scene/GameObject.h"

void CameraFollower::Update() {
    if (!target) return;
    const engine::Vector3 followed = target->transform().position();
    transform().SetPosition({followed.x, followed.y, transform().position().z});
    if (const auto* camera = target->GetComponent<engine::Camera>(); camera && camera->orthographicSize > 0) {
        const float grown = camera->viewHalfHeight() / camera->orthographicSize;
        transform().localScale = {grown, grown, transform().localScale.z};
    }
}

ENGINE_REGISTER(CameraFollower, "CameraFollower") { t.field("target", &CameraFollower::target); }
