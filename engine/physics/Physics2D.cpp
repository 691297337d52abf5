#include "engine/physics/Physics2D.h"

#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    return Engine::Current().Get<PhysicsWorld>().OverlapPoint(point, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return Engine::Current().Get<PhysicsWorld>().Raycast(origin, direction, distance, layerMask);
}

Physics2D::HoldStill::HoldStill() : HoldStill(Engine::Current().Get<PhysicsWorld>()) {}

}  // namespace engine
