#pragma once
// The first draws of the engine's generator for a few seeds. A seed must name the same track with
// every compiler and standard library, so these never change; the unit tests and the check built
// against another standard library both hold the generator to them.
#include <cstdint>

namespace pinned {

struct SeedOutputs {
    std::uint64_t seed;
    std::uint32_t first[4];
};
inline constexpr SeedOutputs kOutputs[] = {
    {0, {0xe823a24e, 0x7a7ecbd9, 0x89fd6c06, 0xae646aa8}},
    {1, {0x54352d7f, 0x6ac20236, 0x0768dd4c, 0x75560a43}},
    {42, {0xc2f57bd6, 0x6b07c4a9, 0x72b7b29b, 0x44215383}},
    {5489, {0xd5e97cf3, 0x1dc495c0, 0x84a9609e, 0xbe329a41}},
};

// Range(0, 9) twelve times from seed 1.
inline constexpr int kSeedOneBelowNine[] = {2, 3, 0, 4, 2, 5, 4, 2, 1, 8, 0, 6};

// Range(0.0f, 1.0f) three times from seed 7: the top 24 bits of each draw over 2^24 - 1.
inline constexpr std::uint32_t kSeedSevenTop24[] = {4974472, 16411337, 6877073};

}  // namespace pinned
