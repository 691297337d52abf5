#pragma once
// Vector types shared by every module.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstring>

namespace engine {
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;

// Bit for bit: cheaper than comparing floats, and values that read the same compute the same
// (unlike ==, which also takes -0 for 0 and never takes a NaN for itself).
inline bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }
}  // namespace engine
