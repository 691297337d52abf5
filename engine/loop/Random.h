#pragma once
// The current engine's random source (see Engine::random): conveniences for components.
#include <cstdint>

namespace engine::Random {
void Seed(std::uint64_t seed);
// A uniform integer in [min, maxExclusive); returns min when the range is empty.
int Range(int min, int maxExclusive);
// A uniform float in [min, max].
float Range(float min, float max);
}  // namespace engine::Random
