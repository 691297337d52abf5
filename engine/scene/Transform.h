#pragma once
// An object's placement: local position, rotation angles in degrees and scale, composed with the
// parent chain into world coordinates.
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

#include <glm/mat4x4.hpp>

namespace engine {

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vector3 localPosition{0, 0, 0};
    Vector3 localEulerAngles{0, 0, 0};  // degrees; applied z, then x, then y
    Vector3 localScale{1, 1, 1};

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    const Life& life() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    Vector3 position() const;
    void SetPosition(const Vector3& world);
    // Turn about the forward axis in world space, in degrees.
    float worldAngleZ() const;
    Vector3 lossyScale() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 up() const;

private:
    GameObject* owner_;
    // The local matrix and the placement it was composed from: most objects do not move from one
    // query to the next, and the same placement always composes to the same matrix.
    struct Composed {
        Vector3 position, angles, scale;
        glm::mat4 matrix;
    };
    mutable Composed composed_{};
    mutable bool composedValid_ = false;
};

}  // namespace engine
