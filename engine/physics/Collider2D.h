#pragma once
// The base of every 2D collider. An active collider takes part in point and ray queries
// (Physics2D) and receives presses (Input); it follows its object's world position, turn about
// the forward axis and scale. Its object's layer decides which layer masks see it.
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

class Collider2D : public Component {
public:
    Vector2 offset{0, 0};  // local, scaled with the object

    ~Collider2D() override;
    void OnEnable() final;
    void OnDisable() final;

    // Writes this collider's outline into `out` (which may hold an earlier one).
    virtual void DescribeShape(ColliderShape& out) const = 0;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;     // set while the collider is in a world
    PhysicsWorld* parkedIn_ = nullptr;  // set while disabled: the world keeps its body for re-enabling
};

}  // namespace engine
