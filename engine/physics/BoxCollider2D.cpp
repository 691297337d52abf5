/*
 * Describes a box as a four-corner polygon around the offset, unscaled. With size (2, 1) and
 * offset (3, 0) the corners run from (2, -0.5) to (4, 0.5), counter-clockwise for positive sizes.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/scene/Registry.h"

namespace engine {

ENGINE_REGISTER(BoxCollider2D, "BoxCollider2D") {
    t.base<Collider2D>();
    t.field("size", &BoxCollider2D::size);
}

void BoxCollider2D::DescribeShape(ColliderShape& out) const {
    const Vector2 half = size * 0.5f;
    out.kind = ColliderShape::Kind::Polygon;
    out.points.resize(4);
    out.points[0] = offset + Vector2(-half.x, -half.y);
    out.points[1] = offset + Vector2(half.x, -half.y);
    out.points[2] = offset + Vector2(half.x, half.y);
    out.points[3] = offset + Vector2(-half.x, half.y);
}

}  // namespace engine
