// The random source and colour blend the game's rules lean on.
#include "engine/core/Color.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {
using namespace engine;

TEST(Random, IntegersStayBelowTheExcludedBoundAndASeedReplays) {
    Random::Seed(7);
    std::set<int> seen;
    std::vector<int> first;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);
        seen.insert(v);
        first.push_back(v);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    Random::Seed(7);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(Random::Range(0, 3), first[static_cast<std::size_t>(i)]) << i;
    // An empty range gives its lower bound rather than failing.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 2), 4);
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
