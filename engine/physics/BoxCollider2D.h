#pragma once
// An axis-aligned rectangle in its object's space, centred on the collider's offset.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    void DescribeShape(ColliderShape& out) const override;
};

}  // namespace engine
