/*
 * Ties a collider's life to the engine's physics world: enabling joins it, disabling parks its
 * body there, and destruction drops the entry from either place.
 */
#include "engine/physics/Collider2D.h"

#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER(Collider2D, "Collider2D") { t.field("offset", &Collider2D::offset); }

Collider2D::~Collider2D() {
    if (PhysicsWorld* world = world_ ? world_ : parkedIn_) world->Forget(*this);
}

void Collider2D::OnEnable() { Engine::Current().Get<PhysicsWorld>().Add(*this); }

void Collider2D::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
