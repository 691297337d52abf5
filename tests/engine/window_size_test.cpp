// Window sizes as the command line and scripts write them.
#include "engine/loop/WindowSize.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
using engine::ParseWindowSize;
using engine::WindowSize;

// Both sides must lie in 1 to 16384, limits included, so 16385 and 0 are refused. The whole text
// has to match: a sign, a blank, a capital X, a fraction or a third number gives no size at all.
TEST(WindowSize, WidthCrossHeightInWholePixelsWithinTheLargestSide) {
    struct Case {
        const char* text;
        std::optional<WindowSize> size;
    } cases[] = {
        {"960x540", WindowSize{960, 540}},
        {"1x1", WindowSize{1, 1}},
        {"16384x16384", WindowSize{16384, 16384}},
        {"16385x540", std::nullopt},
        {"0x540", std::nullopt},
        {"540x0", std::nullopt},
        {"-540x960", std::nullopt},
        {"540X960", std::nullopt},
        {"540x960x2", std::nullopt},
        {"540 x 960", std::nullopt},
        {"540x", std::nullopt},
        {"x960", std::nullopt},
        {"540.5x960", std::nullopt},
        {"99999999999x960", std::nullopt},
        {"", std::nullopt},
    };
    // An empty optional equals std::nullopt, so accepted and refused texts share one comparison.
    // The quotes make blanks and the empty text visible in a failure.
    for (const auto& c : cases) EXPECT_EQ(ParseWindowSize(c.text), c.size) << '"' << c.text << '"';
}

}  // namespace
