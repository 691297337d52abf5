#pragma once
// The engine's random generator: PCG32 (XSH RR) with its own bounded-integer and float mappings,
// so that a seed gives the same numbers with every compiler and standard library.
#include <cstdint>

namespace engine {

class Pcg32 {
public:
    static constexpr std::uint64_t kDefaultSeed = 5489u;

    explicit Pcg32(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t Next();
    // Uniform in [0, bound), without bias (Lemire's multiply-and-reject); 0 for a bound of 0.
    std::uint32_t Below(std::uint32_t bound);
    // Uniform in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform in [min, max], from the top 24 bits of one draw; min when the range is empty.
    float Range(float min, float max);

private:
    std::uint64_t state_ = 0;
    static constexpr std::uint64_t kIncrement = 1442695040888963407ull;  // the reference stream
};

}  // namespace engine
