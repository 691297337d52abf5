// Decorations driven by curves, and the two end-of-animation operations.
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/effects/ActionController.h"
#include "game/effects/AnimationFinish.h"
#include "game/effects/AutoDestroy.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

// A 64th of a second is exact in binary, so frame times add up without rounding and 64 frames make
// exactly one second.
constexpr float kFrame = 1.0f / 64.0f;
// The values differ from axis to axis, so a result written to the wrong axis shows up.
const Vector3 kStartPos{1, 2, 3}, kStartEuler{10, 20, 30}, kStartScale{2, 3, 4};

// An object placed away from the origin, with an ActionController added while it is inactive so
// the curves are set before its creation moment; `Run` activates it and steps frames.
struct Decoration {
    HeadlessPlatform platform{kFrame};
    Engine engine{platform};
    engine::EngineScope scope{engine};
    GameObject& object = engine.scene().CreateObject("Decoration");
    ActionController* action = nullptr;

    Decoration() {
        object.SetActive(false);
        object.transform().localPosition = kStartPos;
        object.transform().localEulerAngles = kStartEuler;
        object.transform().localScale = kStartScale;
        action = object.AddComponent<ActionController>();
    }
    Transform& tr() { return object.transform(); }
    // Can be called again after the object was hidden, and then it also stands for the
    // reactivation. On an object that is already active it just steps the frames.
    void Run(int frames) {
        object.SetActive(true);
        engine.RunFrames(frames);
    }
};

TEST(ActionController, MovesByOffsetsFromStartFirstFrameAtOneFrameDuration) {
    Decoration d;
    d.action->isMoveFlag = true;
    // This line gives a value equal to the time, so x reads the timer directly: 1 + 1/64 after the
    // first frame and 1 + 64/64 = 2 after 63 more. The constant -1 takes y from 2 to 1 at once.
    d.action->moveCurveX = Curve::Linear(0, 0, 10, 10);
    d.action->moveCurveY = Curve::Constant(-1);
    d.Run(1);
    EXPECT_FLOAT_EQ(d.tr().localPosition.x, 1 + kFrame);
    EXPECT_FLOAT_EQ(d.tr().localPosition.y, 1);
    EXPECT_FLOAT_EQ(d.tr().localPosition.z, 3);
    d.engine.RunFrames(63);
    EXPECT_FLOAT_EQ(d.tr().localPosition.x, 2);
}

TEST(ActionController, WithEveryFlagOffNothingMovesButTheTimerRuns) {
    Decoration d;
    d.action->moveCurveX = Curve::Linear(0, 0, 10, 10);
    d.action->rotateCurve = Curve::Constant(5);
    d.action->scaleCurveX = Curve::Constant(5);
    d.Run(32);
    EXPECT_EQ(d.tr().localPosition, kStartPos);
    EXPECT_EQ(d.tr().localEulerAngles, kStartEuler);
    EXPECT_EQ(d.tr().localScale, kStartScale);
    // Switching the flag on late exposes the timer. Frame 33 puts x at 1 + 33/64, whereas a timer
    // that had waited for the flag would give 1 + 1/64.
    d.action->isMoveFlag = true;
    d.engine.RunFrames(1);
    EXPECT_FLOAT_EQ(d.tr().localPosition.x, 1 + 33 * kFrame);
}

// With LeftRightRotation the angle is the start plus the curve's value, so a constant 2 gives 32
// after one frame or ten. Without it the value is added again in each frame, not scaled by time,
// so ten frames turn 30 into 50.
TEST(ActionController, RotationIsAnAbsoluteSwingOrATurnPerFrame) {
    struct Case {
        bool leftRight;
        int frames;
        float z;
    } cases[] = {{true, 1, 30 + 2}, {true, 10, 30 + 2}, {false, 1, 30 + 2}, {false, 10, 30 + 20}};
    for (const auto& c : cases) {
        Decoration d;
        d.action->isRotateFlag = true;
        d.action->LeftRightRotation = c.leftRight;
        d.action->rotateCurve = Curve::Constant(2);
        d.Run(c.frames);
        EXPECT_FLOAT_EQ(d.tr().localEulerAngles.z, c.z) << c.leftRight << " " << c.frames;
        EXPECT_FLOAT_EQ(d.tr().localEulerAngles.x, 10) << c.leftRight;
        EXPECT_FLOAT_EQ(d.tr().localEulerAngles.y, 20) << c.leftRight;
    }
}

// After 32 frames the first curve stands at 0.5, so x is 2.5 in both cases. With samescale y
// follows that curve to 3.5; without it y uses its own curve and becomes 8.
TEST(ActionController, SameScaleDrivesBothAxesByTheFirstCurve) {
    struct Case {
        bool same;
        float y;
    } cases[] = {{true, 3 + 32 * kFrame}, {false, 3 + 5}};
    for (const auto& c : cases) {
        Decoration d;
        d.action->isScaleFlag = true;
        d.action->samescale = c.same;
        d.action->scaleCurveX = Curve::Linear(0, 0, 10, 10);
        d.action->scaleCurveY = Curve::Constant(5);
        // The object is activated before z is changed, so the starting scale is already taken with
        // z at 4. A z of 7 at the end then proves that scaling leaves that axis alone.
        d.object.SetActive(true);
        d.tr().localScale.z = 7;  // z is left as it is, not reset to the start
        d.Run(32);
        EXPECT_FLOAT_EQ(d.tr().localScale.x, 2 + 32 * kFrame) << c.same;
        EXPECT_FLOAT_EQ(d.tr().localScale.y, c.y) << c.same;
        EXPECT_FLOAT_EQ(d.tr().localScale.z, 7) << c.same;
    }
}

TEST(ActionController, ReactivationRestartsTheCurvesFromTheCreationValues) {
    Decoration d;
    d.action->isMoveFlag = true;
    d.action->moveCurveX = Curve::Linear(0, 0, 10, 10);
    d.Run(40);
    d.object.SetActive(false);
    // Moves the hidden object far away, so that the checks below show x, y and z being rebuilt
    // from the values taken at creation, not from where the object was left. The timer restarts as
    // well: x is 1 + 1/64, not 1 + 41/64.
    d.tr().localPosition = {50, 50, 50};
    d.engine.RunFrames(20);  // a hidden decoration does not advance
    d.Run(1);
    EXPECT_FLOAT_EQ(d.tr().localPosition.x, 1 + kFrame);
    EXPECT_FLOAT_EQ(d.tr().localPosition.y, 2);
    EXPECT_FLOAT_EQ(d.tr().localPosition.z, 3);
}

struct FinishFixture : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    GameObject& window = engine.scene().CreateObject("Window");
    // The child shows whether an operation on the window reaches what hangs under it.
    GameObject& child = engine.scene().CreateObject("Label", &window);
};

TEST_F(FinishFixture, AnimationFinishHidesItsObject) {
    window.AddComponent<AnimationFinish>()->AnimFinish();
    EXPECT_FALSE(window.activeSelf());
    engine.RunFrames(1);
    EXPECT_NE(engine.scene().Find("Window/Label"), nullptr);  // hidden, not destroyed
}

TEST_F(FinishFixture, AutoDestroyRemovesItsObjectAtTheEndOfTheFrame) {
    // These references are taken before the call so that they can report the destruction of both
    // objects afterwards.
    ObjectRef windowRef = &window;
    ObjectRef childRef = &child;
    window.AddComponent<AutoDestroy>()->AnimFinish();
    // The object is still alive straight after the call, so code running later in the same frame
    // can still use it.
    EXPECT_TRUE(windowRef);
    engine.RunFrames(1);
    EXPECT_FALSE(windowRef);
    // The child is never destroyed by name; it goes because its parent does.
    EXPECT_FALSE(childRef);
}

}  // namespace
