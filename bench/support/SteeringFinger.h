// A finger that keeps a run going for a benchmark: it stays `below` units under the camera's
// centre while the track scrolls and slides, a little each frame, towards the nearest lane that is
// clear of walls ahead, as a player would. Reads the current engine.
#pragma once

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace bench {

class SteeringFinger {
public:
    static constexpr float kBelow = -1;

    // Where the finger is on the screen, in pixels.
    engine::Vector2 OnScreen() const {
        engine::Camera* camera = engine::Camera::main();
        const engine::Vector3 screen = camera->WorldToScreenPoint({x_, camera->transform().position().y + kBelow, 0});
        return {screen.x, screen.y};
    }
    void Press() const { engine::Input::Press(OnScreen()); }
    // Steers, then moves the finger there; the caller runs the frame.
    void Move() {
        Steer();
        engine::Input::Move(OnScreen());
    }

private:
    static bool Wall(float x, float y) {
        const engine::Collider2D* hit = engine::Physics2D::OverlapPoint({x, y});
        return hit && hit->gameObject().tag == "background";
    }
    // True when the dot can slide across to x and run up from there without touching a wall.
    static bool Clear(float fromX, float x, float y) {
        constexpr float kStep = 0.1f, kLookAhead = 2.5f, kMargin = 0.3f;
        for (float along = 0; along <= kLookAhead; along += kStep)
            if (Wall(x - kMargin, y + along) || Wall(x, y + along) || Wall(x + kMargin, y + along)) return false;
        const float direction = x < fromX ? -1.0f : 1.0f;
        for (float across = 0; across <= std::abs(x - fromX); across += kStep)
            if (Wall(fromX + direction * across, y) || Wall(fromX + direction * across, y + kMargin)) return false;
        return true;
    }
    void Steer() {
        // Only looks: the world is brought up to date once for all the lanes it tries.
        const engine::Physics2D::HoldStill still;
        constexpr float kMaxSlide = 0.12f, kLaneStep = 0.25f, kHalfWidth = 3.75f;
        const float y = engine::Camera::main()->transform().position().y + kBelow;
        float target = x_;
        for (float offset = 0; offset <= 2 * kHalfWidth; offset += kLaneStep) {
            const float right = x_ + offset, left = x_ - offset;
            if (right <= kHalfWidth && Clear(x_, right, y)) {
                target = right;
                break;
            }
            if (left >= -kHalfWidth && Clear(x_, left, y)) {
                target = left;
                break;
            }
        }
        x_ += std::clamp(target - x_, -kMaxSlide, kMaxSlide);
    }

    float x_ = 0;
};

}  // namespace bench
