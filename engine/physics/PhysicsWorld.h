#pragma once
// The engine's 2D world: one static body per active collider. Before every query, colliders whose
// object moved, turned, changed scale, layer or shape are brought up to date.
#include "engine/loop/Engine.h"
#include "engine/physics/Physics2D.h"

#include <cstddef>
#include <memory>

namespace engine {

class Collider2D;

class PhysicsWorld : public Service {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // Called by colliders as they become active and stop being active. A removed collider's body
    // is parked, not destroyed, so enabling it again rebuilds nothing and allocates nothing.
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    // Called as a collider is destroyed: its body goes, active or parked.
    void Forget(Collider2D& collider);

    void Sync();
    Collider2D* OverlapPoint(Vector2 point, int layerMask);
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);

    std::size_t colliderCount() const;

private:
    friend class Physics2D::HoldStill;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
