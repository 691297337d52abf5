/*
 * Checks how a curve turns a time into a value, first between its keys, then outside them under
 * each wrap mode, then for curves with no time span to repeat. The larger tests are tables of a
 * time and an expected value, run through Evaluate with a small tolerance and traced so that a
 * failure names its row. A key is written as time, value, in-tangent, out-tangent. Results that
 * need no interpolation are compared exactly.
 */
#include "engine/data/Curve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kTolerance = 1e-5f;

// Leaves both wrap modes at their defaults and takes the keys in the order given; the callers here
// list them by rising time.
Curve Keys(std::vector<Keyframe> keys) {
    Curve curve;
    curve.keys = std::move(keys);
    return curve;
}

struct HermiteCase {
    const char* name;
    Curve curve;
    float time;
    float expected;
};

// With flat tangents the blend is 3t^2 - 2t^3, so a quarter gives 0.1875 - 0.03125 = 0.15625. The
// second segment of threeKeys falls by 2 from 1, so its quarter is 1 - 2 * 0.15625 = 0.6875. In
// the "left out, right in" row the right key's in-slope of 2 weighs -0.125 at the middle, giving
// -0.25; the 9 and -9 are there to spoil the result if the wrong tangents are read.
TEST(CurveTest, HermiteSegments) {
    const Curve flat = Keys({{0, 0, 0, 0}, {1, 1, 0, 0}});
    const Curve threeKeys = Keys({{0, 0, 0, 0}, {1, 1, 0, 0}, {3, -1, 0, 0}});
    const std::vector<HermiteCase> cases = {
        {"line at its start", Curve::Linear(0, 0, 2, 4), 0.0f, 0.0f},
        {"line at a quarter", Curve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
        {"line at its end", Curve::Linear(0, 0, 2, 4), 2.0f, 4.0f},
        {"falling line away from zero", Curve::Linear(1, 10, 5, 2), 2.0f, 8.0f},
        {"flat tangents at mid-segment", flat, 0.5f, 0.5f},
        {"flat tangents at a quarter", flat, 0.25f, 0.15625f},
        {"flat tangents at three quarters", flat, 0.75f, 0.84375f},
        // Tangents are per second: over a 2 s segment an out-slope of 1 lifts the middle by 0.25.
        {"tangent scaled by duration", Keys({{0, 0, 0, 1}, {2, 0, 0, 0}}), 1.0f, 0.25f},
        // Only the left key's out-tangent and the right key's in-tangent shape the segment.
        {"left out, right in", Keys({{0, 0, 9, 0}, {1, 0, 2, -9}}), 0.5f, -0.25f},
        {"inner key is hit exactly", threeKeys, 1.0f, 1.0f},
        {"second segment middle", threeKeys, 2.0f, 0.0f},
        {"second segment quarter", threeKeys, 1.5f, 0.6875f},
    };
    for (const HermiteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, kTolerance);
    }
}

struct WrapCase {
    bool before;  // tests the side before the first key, else after the last
    WrapMode mode;
    float time;
    float expected;
};

std::string Describe(const WrapCase& c) {
    const char* modes[] = {"Clamp", "Loop", "PingPong"};
    // The mode's number indexes the array, so the names must stay in the order of the enum's
    // values.
    return std::string(c.before ? "before, " : "after, ") + modes[static_cast<int>(c.mode)] +
           ", t=" + std::to_string(c.time);
}

// The range is 2 long. Looping moves the time by whole lengths: -2.75 becomes 1.25, value 0.25,
// and 5 lands on the first key, value 0. Ping-pong mirrors every other length: 4.5 is 1.5 past the
// end, so it reads 1.5 back from the last key, at time 1.5, value 0.5.
TEST(CurveTest, WrapModesOnEachSide) {
    // A ramp from (1, 0) to (3, 2): inside the keys its value is time - 1.
    const Curve ramp = Curve::Linear(1, 0, 3, 2);
    const std::vector<WrapCase> cases = {
        {true, WrapMode::Clamp, 0.5f, 0.0f},
        {true, WrapMode::Clamp, -50.0f, 0.0f},
        {false, WrapMode::Clamp, 3.5f, 2.0f},
        {false, WrapMode::Clamp, 1000.0f, 2.0f},
        {true, WrapMode::Loop, 0.5f, 1.5f},
        {true, WrapMode::Loop, -2.75f, 0.25f},
        {false, WrapMode::Loop, 3.5f, 0.5f},
        {false, WrapMode::Loop, 6.25f, 1.25f},
        {false, WrapMode::Loop, 5.0f, 0.0f},
        {true, WrapMode::PingPong, 0.5f, 0.5f},
        {true, WrapMode::PingPong, -1.5f, 1.5f},
        {true, WrapMode::PingPong, -1.0f, 2.0f},
        {false, WrapMode::PingPong, 3.5f, 1.5f},
        {false, WrapMode::PingPong, 4.5f, 0.5f},
        {false, WrapMode::PingPong, 5.5f, 0.5f},
        {false, WrapMode::PingPong, 5.0f, 0.0f},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(Describe(c));
        // The other side gets a different mode, so a mix-up of the two sides shows.
        const WrapMode other = c.mode == WrapMode::Loop ? WrapMode::PingPong : WrapMode::Loop;
        Curve curve = ramp;
        curve.preWrap = c.before ? c.mode : other;
        curve.postWrap = c.before ? other : c.mode;
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, kTolerance);
    }
}

// An empty curve is 0 everywhere, its end times included.
TEST(CurveTest, CurvesWithoutARange) {
    const Curve empty;
    EXPECT_EQ(empty.Evaluate(-3.0f), 0.0f);
    EXPECT_EQ(empty.Evaluate(2.0f), 0.0f);
    EXPECT_EQ(empty.FirstTime(), 0.0f);
    EXPECT_EQ(empty.LastTime(), 0.0f);

    for (WrapMode mode : {WrapMode::Clamp, WrapMode::Loop, WrapMode::PingPong}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Curve single = Keys({{2, 5, 1, 1}});
        // A single key spans no time, so repeating it would divide by a zero length; each mode has
        // to give the key's value instead.
        single.preWrap = single.postWrap = mode;
        EXPECT_EQ(single.Evaluate(-10.0f), 5.0f);
        EXPECT_EQ(single.Evaluate(2.0f), 5.0f);
        EXPECT_EQ(single.Evaluate(100.0f), 5.0f);

        // Two keys at one instant: a step with nothing to repeat.
        Curve step = Keys({{1, 2, 0, 0}, {1, 4, 0, 0}});
        step.preWrap = step.postWrap = mode;
        // Before the shared instant the first key holds and after it the last one does, whichever
        // mode is set.
        EXPECT_EQ(step.Evaluate(0.0f), 2.0f);
        EXPECT_EQ(step.Evaluate(7.0f), 4.0f);
    }

    const Curve constant = Curve::Constant(3.5f);
    EXPECT_EQ(constant.Evaluate(-1.0f), 3.5f);
    EXPECT_EQ(constant.Evaluate(42.0f), 3.5f);
}

TEST(CurveTest, FirstAndLastTimeAreTheEndKeys) {
    const Curve curve = Keys({{-0.5f, 1, 0, 0}, {0.25f, 3, 0, 0}, {4, 2, 0, 0}});
    EXPECT_EQ(curve.FirstTime(), -0.5f);
    EXPECT_EQ(curve.LastTime(), 4.0f);
}

}  // namespace
}  // namespace engine
