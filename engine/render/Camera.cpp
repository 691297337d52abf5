#include "engine/render/Camera.h"

#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/core/ScreenShape.h"

namespace engine {

ENGINE_REGISTER(Camera, "Camera") {
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main() {
    Engine* engine = Engine::TryCurrent();
    return engine ? MainOf(engine->scene()) : nullptr;
}

Camera* Camera::MainOf(const Scene& scene) {
    return static_cast<Camera*>(scene.FindActiveComponent([](Component& c) {
        return c.gameObject().tag == "MainCamera" && dynamic_cast<Camera*>(&c);
    }));
}

float Camera::aspect() const {
    const Vector2 screen = Engine::Current().platform().ScreenSize();
    return screen.y > 0 ? screen.x / screen.y : 1.0f;
}

float Camera::ViewHalfHeight(Vector2 screen) const {
    const float screenAspect = screen.y > 0 ? screen.x / screen.y : kWidestAspect;
    return screenAspect < kWidestAspect ? orthographicSize * kWidestAspect / screenAspect : orthographicSize;
}

float Camera::viewHalfHeight() const { return ViewHalfHeight(Engine::Current().platform().ScreenSize()); }

float Camera::pixelsPerUnit() const {
    const Vector2 screen = Engine::Current().platform().ScreenSize();
    return screen.y / (2.0f * ViewHalfHeight(screen));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector2 size = Engine::Current().platform().ScreenSize();
    const float ppu = pixelsPerUnit();
    const Vector3 eye = transform().position();
    return {eye.x + (screen.x - size.x * 0.5f) / ppu, eye.y + (screen.y - size.y * 0.5f) / ppu, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector2 size = Engine::Current().platform().ScreenSize();
    const float ppu = pixelsPerUnit();
    const Vector3 eye = transform().position();
    return {(world.x - eye.x) * ppu + size.x * 0.5f, (world.y - eye.y) * ppu + size.y * 0.5f, world.z - eye.z};
}

}  // namespace engine
