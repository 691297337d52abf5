/*
 * Registers the corner list as a field and hands out the outline as a polygon with the offset
 * already added to each corner.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/scene/Registry.h"

namespace engine {

ENGINE_REGISTER(PolygonCollider2D, "PolygonCollider2D") {
    t.base<Collider2D>();
    t.field("points", &PolygonCollider2D::points);
}

void PolygonCollider2D::DescribeShape(ColliderShape& out) const {
    out.kind = ColliderShape::Kind::Polygon;
    out.points.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) out.points[i] = points[i] + offset;
}

}  // namespace engine
