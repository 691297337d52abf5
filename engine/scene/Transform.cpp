#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

const Life& Transform::life() const { return owner_->life(); }

glm::mat4 Transform::LocalMatrix() const {
    // The same placement bit for bit always composes to the same matrix.
    if (composedValid_ && SameBits(composed_.position, localPosition) && SameBits(composed_.angles, localEulerAngles) &&
        SameBits(composed_.scale, localScale))
        return composed_.matrix;
    const Vector3 r = glm::radians(localEulerAngles);
    const glm::quat q = glm::angleAxis(r.y, Vector3(0, 1, 0)) * glm::angleAxis(r.x, Vector3(1, 0, 0)) *
                        glm::angleAxis(r.z, Vector3(0, 0, 1));
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(q);
    composed_ = {localPosition, localEulerAngles, localScale, glm::scale(m, localScale)};
    composedValid_ = true;
    return composed_.matrix;
}

glm::mat4 Transform::WorldMatrix() const {
    glm::mat4 m = LocalMatrix();
    for (const Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

Vector3 Transform::position() const { return Vector3(WorldMatrix()[3]); }

// The inverse needs parents without a zero scale.
void Transform::SetPosition(const Vector3& world) {
    const Transform* p = parent();
    localPosition = p ? Vector3(glm::inverse(p->WorldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

// A plain sum, not wrapped: 270 under 180 gives 450. It ignores x and y turns.
float Transform::worldAngleZ() const {
    float angle = localEulerAngles.z;
    for (const Transform* p = parent(); p; p = p->parent()) angle += p->localEulerAngles.z;
    return angle;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (const Transform* p = parent(); p; p = p->parent()) s *= p->localScale;
    return s;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(WorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

Vector3 Transform::up() const {
    const glm::mat4 m = WorldMatrix();
    // Column 1 is the y axis; normalizing removes its scale.
    return glm::normalize(Vector3(m[1]));
}

}  // namespace engine
