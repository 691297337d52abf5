#pragma once
// A circle centred on the collider's offset; the object's larger scale axis scales the radius.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    void DescribeShape(ColliderShape& out) const override;
};

}  // namespace engine
