#pragma once
// The outline a collider asks for, in its object's local space before the object's scale:
// either one circle or one simple polygon (convex or not, either winding).
#include "engine/core/Math.h"

#include <vector>

namespace engine {

struct ColliderShape {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Polygon;
    Vector2 center{0, 0};         // circle
    float radius = 0;             // circle
    std::vector<Vector2> points;  // polygon

    // Only the fields of the shape's kind count.
    bool operator==(const ColliderShape& other) const {
        if (kind != other.kind) return false;
        return kind == Kind::Circle ? center == other.center && radius == other.radius : points == other.points;
    }
};

}  // namespace engine
