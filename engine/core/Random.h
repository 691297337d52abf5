#pragma once
// The engine's random source: one seedable generator for the whole game, so runs can be replayed.
#include <cstdint>

namespace engine::Random {
void Seed(std::uint32_t seed);
// A uniform integer in [min, maxExclusive); returns min when the range is empty.
int Range(int min, int maxExclusive);
// A uniform float in [min, max].
float Range(float min, float max);
}  // namespace engine::Random
