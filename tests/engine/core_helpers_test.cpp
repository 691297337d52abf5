// The random source, colour blend and web address check the game's rules lean on.
#include "engine/core/Color.h"
#include "engine/core/Pcg32.h"
#include "engine/core/WebAddress.h"
#include "tests/determinism/PinnedDraws.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {
using namespace engine;

// A fresh generator is made for each pinned seed, so a table row depends on nothing drawn before
// it.
TEST(Pcg32, FirstOutputsOfASeedAreTheSameEverywhere) {
    for (const auto& c : pinned::kOutputs) {
        Pcg32 random(c.seed);
        for (std::uint32_t expected : c.first) EXPECT_EQ(random.Next(), expected) << "seed " << c.seed;
    }
}

// The upper bound of an integer range is exclusive: Range(0, 9) gives 0 to 8.
TEST(Pcg32, BoundedIntegersArePinnedUnbiasedAndReplay) {
    Pcg32 random(1);
    for (int expected : pinned::kSeedOneBelowNine) EXPECT_EQ(random.Range(0, 9), expected);

    random.Seed(7);
    std::vector<int> counts(3);
    for (int i = 0; i < 30000; ++i) ++counts[static_cast<std::size_t>(random.Range(0, 3))];
    // 30000 draws over three values average 10000 each with a standard deviation near 82, so 400
    // allows almost five of them. The seed is fixed, so the counts do not vary between runs.
    for (int n : counts) EXPECT_NEAR(n, 10000, 400);
    // Whole-int spans do not overflow; an empty or inverted range gives its lower bound.
    for (int i = 0; i < 100; ++i) {
        // The span is 2^32 - 1, which does not fit an int, so the width has to be worked out
        // unsigned.
        const int v = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(v, std::numeric_limits<int>::max());
    }
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, 2), 4);
}

TEST(Pcg32, FloatsComeFromTheTop24BitsAndStayInTheirRange) {
    Pcg32 random(7);
    // The divisor is 2^24 - 1, so the largest draw gives exactly 1: unlike the integer range, the
    // float range includes its upper end.
    for (std::uint32_t top : pinned::kSeedSevenTop24)
        EXPECT_EQ(random.Range(0.0f, 1.0f), static_cast<float>(top) / 16777215.0f);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Range(-2.5f, 0.5f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 0.5f);
    }
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
    // A NaN bound gives the lower bound and does not spread into the result.
    EXPECT_EQ(random.Range(3.0f, std::numeric_limits<float>::quiet_NaN()), 3.0f);
}

// At 0.5 green goes from 0.5 to 1 and lands on 0.75; amounts of -1 and 2 give the end colours
// unchanged.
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

TEST(WebAddress, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.org/privacy", true}, {"http://example.org", true}, {"HTTPS://Example.org", true},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false}, {"mailto:a@b.c", false},
        {"https://", false},                   {"https:///path", false},       {"https://exa mple.org", false},
        {"https://example.org\n--flag", false}, {"ftp://example.org", false},  {"", false},
        {" https://example.org", false},       {"http://?q=1", false},         {"https://#top", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::IsWebAddress(c.url), c.opened) << c.url;
}

}  // namespace
