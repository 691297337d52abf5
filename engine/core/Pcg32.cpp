/*
 * Each draw advances a single 64-bit state by a multiply and an add, and scrambles the old state
 * into 32 bits. Below and both Range mappings draw through Next, so the results depend on the
 * order of calls as well as on the seed.
 */
#include "engine/core/Pcg32.h"

namespace engine {

void Pcg32::Seed(std::uint64_t seed) {
    // The reference seeding: one step from zero, add the seed, one more step.
    state_ = 0;
    Next();
    state_ += seed;
    Next();
}

std::uint32_t Pcg32::Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Pcg32::Below(std::uint32_t bound) {
    if (bound == 0) return 0;
    std::uint64_t product = std::uint64_t{Next()} * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        // This is 2^32 mod bound, for example 4 for a bound of 6. Redrawing while the low half is
        // under it leaves every result equally many draws. It is always less than bound, so the
        // outer test can skip the division.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = std::uint64_t{Next()} * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

int Pcg32::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Subtracted in 64 bits because the span can exceed an int: the widest range gives 4294967295,
    // which still fits 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(std::int64_t{maxExclusive} - min);
    return static_cast<int>(std::int64_t{min} + Below(span));
}

float Pcg32::Range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) return min;
    const float unit = static_cast<float>(Next() >> 8) / 16777215.0f;  // [0, 1], both ends reachable
    const float value = min + unit * (max - min);
    return value > max ? max : value;
}

}  // namespace engine
