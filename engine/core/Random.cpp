/*
 * Wraps one shared Mersenne Twister, created on first use, so every caller draws from the same
 * sequence and shifts what the next caller gets.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine::Random {
namespace {
std::mt19937& generator() {
    static std::mt19937 g(5489u);
    return g;
}
}  // namespace

void Seed(std::uint32_t seed) { generator().seed(seed); }

int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes its upper bound, hence the minus one.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator());
}

float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(generator());
}
}  // namespace engine::Random
