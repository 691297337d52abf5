#pragma once
// A simple polygon given by its corner points, shifted by the offset. Concave outlines and
// outlines with many corners are split into convex pieces by the physics world.
#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;
    void DescribeShape(ColliderShape& out) const override;
};

}  // namespace engine
