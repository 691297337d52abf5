// Holds the generator to its pinned draws without any test framework, so that it can be built
// with another compiler and standard library than the rest of the project.
#include "engine/core/Pcg32.h"
#include "tests/determinism/PinnedDraws.h"

#include <cstdio>

int main() {
    int failures = 0;
    for (const auto& c : pinned::kOutputs) {
        engine::Pcg32 random(c.seed);
        for (std::uint32_t expected : c.first)
            if (const std::uint32_t got = random.Next(); got != expected)
                ++failures, std::printf("seed %llu: drew %08x, pinned %08x\n", static_cast<unsigned long long>(c.seed), got, expected);
    }
    engine::Pcg32 one(1);
    for (int expected : pinned::kSeedOneBelowNine)
        if (const int got = one.Range(0, 9); got != expected) ++failures, std::printf("Range(0, 9): %d, pinned %d\n", got, expected);
    engine::Pcg32 seven(7);
    for (std::uint32_t top : pinned::kSeedSevenTop24) {
        const float expected = static_cast<float>(top) / 16777215.0f;
        if (const float got = seven.Range(0.0f, 1.0f); got != expected)
            ++failures, std::printf("Range(0, 1): %.9g, pinned %.9g\n", got, expected);
    }
    std::printf("%s\n", failures ? "the generator left its pinned draws" : "pinned draws hold");
    return failures ? 1 : 0;
}
