/*
 * Describes a circle in local units, leaving scale to the physics world, and clears corners left
 * in a reused shape.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/scene/Registry.h"

namespace engine {

ENGINE_REGISTER(CircleCollider2D, "CircleCollider2D") {
    t.base<Collider2D>();
    t.field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::DescribeShape(ColliderShape& out) const {
    out.kind = ColliderShape::Kind::Circle;
    out.center = offset;
    out.radius = radius;
    out.points.clear();
}

}  // namespace engine
