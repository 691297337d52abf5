// The random source and colour blend the game's rules lean on.
#include "engine/core/Color.h"
#include "engine/core/Pcg32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {
using namespace engine;

// The generator's first outputs are pinned: a seed must name the same track on every compiler and
// standard library, so these never change.
TEST(Pcg32, FirstOutputsOfASeedAreTheSameEverywhere) {
    struct Case {
        std::uint64_t seed;
        std::uint32_t first[4];
    } cases[] = {
        {0, {0xe823a24e, 0x7a7ecbd9, 0x089fd6c06, 0xae646aa8}},
        {1, {0x54352d7f, 0x6ac20236, 0x0768dd4c, 0x75560a43}},
        {42, {0xc2f57bd6, 0x6b07c4a9, 0x72b7b29b, 0x44215383}},
        {Pcg32::kDefaultSeed, {0xd5e97cf3, 0x1dc495c0, 0x84a9609e, 0xbe329a41}},
    };
    for (const auto& c : cases) {
        Pcg32 random(c.seed);
        for (std::uint32_t expected : c.first) EXPECT_EQ(random.Next(), expected) << "seed " << c.seed;
    }
}

TEST(Pcg32, BoundedIntegersArePinnedUnbiasedAndReplay) {
    Pcg32 random(1);
    std::vector<int> first;
    for (int i = 0; i < 12; ++i) first.push_back(random.Range(0, 9));
    EXPECT_EQ(first, (std::vector<int>{2, 3, 0, 4, 2, 5, 4, 2, 1, 8, 0, 6}));

    random.Seed(7);
    std::vector<int> counts(3);
    for (int i = 0; i < 30000; ++i) ++counts[static_cast<std::size_t>(random.Range(0, 3))];
    for (int n : counts) EXPECT_NEAR(n, 10000, 400);
    // Whole-int spans do not overflow; an empty or inverted range gives its lower bound.
    for (int i = 0; i < 100; ++i) {
        const int v = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(v, std::numeric_limits<int>::max());
    }
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, 2), 4);
}

TEST(Pcg32, FloatsComeFromTheTop24BitsAndStayInTheirRange) {
    Pcg32 random(7);
    const float expected[] = {4974472.0f / 16777215.0f, 16411337.0f / 16777215.0f, 6877073.0f / 16777215.0f};
    for (float e : expected) EXPECT_FLOAT_EQ(random.Range(0.0f, 1.0f), e);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Range(-2.5f, 0.5f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 0.5f);
    }
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(random.Range(3.0f, std::numeric_limits<float>::quiet_NaN()), 3.0f);
}

TEST(ColorLerp, BlendsEachChannelAndClampsTheAmount) {
    const Color a{0, 0.5f, 1, 0}, b{1, 1, 0, 1};
    struct Case {
        float t;
        Color expected;
    } cases[] = {{0, a}, {1, b}, {0.5f, {0.5f, 0.75f, 0.5f, 0.5f}}, {-1, a}, {2, b}};
    for (const auto& c : cases) {
        const Color got = Color::Lerp(a, b, c.t);
        EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.t;
        EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.t;
        EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.t;
        EXPECT_FLOAT_EQ(got.a, c.expected.a) << c.t;
    }
}

}  // namespace
