#pragma once
// An orthographic camera looking down the z axis. The main camera is the first active camera
// tagged "MainCamera".
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

class Camera : public Component {
public:
    float orthographicSize = 8.0f;  // half the visible height, in world units
    Color backgroundColor{0.02f, 0.03f, 0.08f, 1};

    static Camera* main();
    // The main camera of a given scene.
    static Camera* MainOf(const Scene& scene);

    // Screen pixels (origin bottom left) to world coordinates; z is the given depth in front of
    // the camera added to its own depth.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    float aspect() const;        // width over height of the screen
    float pixelsPerUnit() const; // screen pixels per world unit
    // Half the height the camera shows on the running screen, in world units. A screen taller than
    // 9:16 keeps the width that 9:16 shows and sees farther up and down the world.
    float viewHalfHeight() const;
    float ViewHalfHeight(Vector2 screenSize) const;
};

}  // namespace engine
