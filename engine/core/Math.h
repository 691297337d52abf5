#pragma once
// Vector types shared by every module.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
}  // namespace engine
