// The dot's glow: grow-in, pulse and burst, and how a newer phase stops an older one.
// Frames last 1/64 s so that the phases' timers add up exactly.
#include "engine/core/Color.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/UserEffect.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

constexpr float kFrame = 1.0f / 64.0f;
constexpr int kGrowInFrames = 90;  // the first step at or past 1.4 s: 90 / 64 = 1.406

// Curves chosen so each phase leaves its own mark: the big ring shows the grow-in's and the burst's
// own time (scale 1 + t) and 0.5 in the pulse; the middle ring turns one degree per step; the
// circle takes alpha offsets 0.3 (grow-in), 0.6 (pulse) and -0.2 (burst).
struct GlowFixture : ::testing::Test {
    HeadlessPlatform platform{kFrame};
    Engine engine{platform};
    engine::EngineScope scope{engine};
    Scene& scene = engine.scene();
    GameObject& dot = scene.CreateObject("Dot");
    SpriteRenderer* big = nullptr;
    SpriteRenderer* middle = nullptr;
    SpriteRenderer* small = nullptr;
    SpriteRenderer* circle = nullptr;
    SpriteRenderer* body = nullptr;
    UserEffect* glow = nullptr;
    const Color circleStart{0.1f, 0.2f, 0.3f, 0.05f};

    SpriteRenderer* Element(const char* name) {
        return scene.CreateObject(name, &dot).AddComponent<SpriteRenderer>();
    }

    void SetUp() override {
        dot.SetActive(false);  // fields are set before the glow's creation moment
        big = Element("Big");
        middle = Element("Middle");
        small = Element("Small");
        circle = Element("Circle");
        body = Element("Body");
        circle->transform().localScale = {2, 2, 1};
        circle->color = circleStart;
        glow = dot.AddComponent<UserEffect>();
        glow->Element_Big = big;
        glow->Element_Middle = middle;
        glow->Element_Small = small;
        glow->Element_Circle = circle;
        glow->Element_User = body;
        glow->BigStartScale = Curve::Linear(0, 0, 10, 10);
        glow->BigScale = Curve::Constant(-0.5f);
        glow->MiddleRotate = Curve::Constant(1);
        glow->MiddleStartScale = Curve::Constant(0.1f);
        glow->MiddleScale = Curve::Constant(0.2f);
        glow->SmallRotate = Curve::Constant(-3);
        glow->CirlceStartScaleCurve = Curve::Linear(0, 0, 10, 10);
        glow->CirlceScaleCurve = Curve::Constant(0.5f);
        glow->CirlceEndScaleCurve = Curve::Constant(1);
        glow->CirlceAlphaCurve_2 = Curve::Constant(0.3f);
        glow->CirlceAlphaCurve = Curve::Constant(0.6f);
        glow->CirlceEndAlphaCurve = Curve::Constant(-0.2f);
        glow->UserScale = Curve::Constant(0.25f);
        dot.SetActive(true);
    }

    float BigScale() const { return big->transform().localScale.x; }
    float MiddleTurn() const { return middle->transform().localEulerAngles.z; }
    bool CircleShown() const { return circle->gameObject().activeSelf(); }
    std::size_t Running() { return scene.scheduler().runningCount(); }
};

TEST_F(GlowFixture, CreationTakesTheCirclesScaleAndColour) {
    EXPECT_EQ(glow->circleColor, circleStart);
    glow->StartUserEffect();
    // The grow-in's first step: circle scale = its scale at creation plus the curve at 0.
    EXPECT_FLOAT_EQ(circle->transform().localScale.x, 2.0f);
    EXPECT_FLOAT_EQ(circle->color.a, 0.05f + 0.3f);
}

TEST_F(GlowFixture, GrowInStepsEveryFrameThenHandsOverToThePulse) {
    glow->StartUserEffect();
    EXPECT_FLOAT_EQ(BigScale(), 1.0f);  // first step at once, at t = 0
    EXPECT_FLOAT_EQ(MiddleTurn(), 1.0f);
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(BigScale(), 1.0f + 10 * kFrame);
    EXPECT_FLOAT_EQ(middle->transform().localScale.x, 1.1f);
    EXPECT_FLOAT_EQ(small->transform().localEulerAngles.z, -33.0f);
    EXPECT_FLOAT_EQ(circle->transform().localScale.y, 2.0f + 10 * kFrame);
    EXPECT_FLOAT_EQ(circle->transform().localScale.z, 1.0f);
    EXPECT_FLOAT_EQ(body->transform().localScale.x, 1.0f);  // the dot's body swells in the pulse only

    engine.RunFrames(kGrowInFrames - 1 - 10);
    EXPECT_FLOAT_EQ(BigScale(), 1.0f + (kGrowInFrames - 1) * kFrame);  // still growing in
    engine.RunFrames(1);
    // The grow-in reached 1.4 s and started the pulse, whose first step ran in the same frame.
    EXPECT_FLOAT_EQ(BigScale(), 0.5f);
    EXPECT_FLOAT_EQ(middle->transform().localScale.x, 1.2f);
    EXPECT_FLOAT_EQ(body->transform().localScale.x, 1.25f);
    EXPECT_FLOAT_EQ(circle->color.a, 0.05f + 0.6f);
    EXPECT_FLOAT_EQ(circle->transform().localScale.x, 2.5f);
    EXPECT_FLOAT_EQ(MiddleTurn(), static_cast<float>(kGrowInFrames + 1));  // one turn per step
    EXPECT_EQ(Running(), 1u);
}

TEST_F(GlowFixture, GrowInShowsAHiddenCircleBeforeColouringIt) {
    circle->gameObject().SetActive(false);
    glow->StartUserEffect();
    EXPECT_TRUE(CircleShown());
    EXPECT_EQ(circle->color, circleStart);  // the step that shows it sets nothing else
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(circle->color.a, 0.05f + 0.3f);
}

TEST_F(GlowFixture, PressDuringGrowInBurstsFromTheCurrentCircleAndNeverPulses) {
    glow->StartUserEffect();
    engine.RunFrames(32);  // grow-in at t = 0.5
    const float circleScale = circle->transform().localScale.x;
    glow->EndUserEffect();
    // The burst's first step: rings at 1 + 1.3, circle = what the grow-in left plus the end curves.
    EXPECT_FLOAT_EQ(BigScale(), 2.3f);
    EXPECT_FLOAT_EQ(circle->transform().localScale.x, circleScale + 1.0f);
    EXPECT_FLOAT_EQ(circle->color.a, 0.05f + 0.3f - 0.2f);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(BigScale(), 2.3f - kFrame);  // only the burst wrote: the grow-in stopped
    EXPECT_EQ(Running(), 1u);

    engine.RunFrames(200);  // long past both the grow-in's and the burst's end
    EXPECT_EQ(Running(), 0u);
    EXPECT_GT(BigScale(), 1.0f);  // no pulse ever started; the burst's last step stays
    EXPECT_LT(BigScale(), 1.0f + 2 * kFrame);
}

TEST_F(GlowFixture, PressDuringPulseHidesThenShowsTheCircleForTheBurst) {
    glow->StartUserEffect();
    engine.RunFrames(kGrowInFrames + 5);  // pulsing
    const Color pulseColor = circle->color;
    glow->EndUserEffect();
    EXPECT_FLOAT_EQ(circle->color.a, pulseColor.a - 0.2f);  // burst starts from the pulse's colour
    EXPECT_FLOAT_EQ(circle->transform().localScale.x, 2.5f + 1.0f);

    const float burstAlpha = circle->color.a;
    engine.RunFrames(1);  // the pulse hides the circle and stops; the burst shows it again
    EXPECT_TRUE(CircleShown());
    EXPECT_FLOAT_EQ(circle->color.a, burstAlpha);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(circle->color.a, pulseColor.a - 0.2f);
    EXPECT_FLOAT_EQ(body->transform().localScale.x, 1.25f);  // the burst leaves the body as the pulse did
    EXPECT_EQ(Running(), 1u);
}

TEST_F(GlowFixture, LiftDuringBurstRestartsTheGrowIn) {
    glow->EndUserEffect();
    engine.RunFrames(10);
    glow->StartUserEffect();
    EXPECT_FLOAT_EQ(BigScale(), 1.0f);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(BigScale(), 1.0f + kFrame);  // the burst stopped at its next step
    EXPECT_EQ(Running(), 1u);
}

TEST_F(GlowFixture, BurstEndsAfterItsTimeAndLeavesItsLastStep) {
    glow->EndUserEffect();
    const float turnPerStep = 1.0f;
    // Steps at t = 1.3, 1.3 - 1/64, ... while t stays above 0: 84 steps (83 / 64 = 1.297).
    engine.RunFrames(100);
    EXPECT_EQ(Running(), 0u);
    EXPECT_FLOAT_EQ(MiddleTurn(), 84 * turnPerStep);
    EXPECT_FLOAT_EQ(BigScale(), 1.0f + 1.3f - 83 * kFrame);
}

TEST_F(GlowFixture, SecondGrowInBeforeTheFirstStepsRunsBothUntilOneReachesThePulse) {
    glow->StartUserEffect();
    glow->EndUserEffect();    // raises every flag...
    glow->StartUserEffect();  // ...but the new grow-in clears bool_Start again
    engine.RunFrames(10);
    // Two grow-ins turn the ring, the burst stopped at its first resume.
    EXPECT_FLOAT_EQ(MiddleTurn(), 3.0f + 2 * 10);
    engine.RunFrames(kGrowInFrames - 10);
    EXPECT_FLOAT_EQ(BigScale(), 0.5f);  // the pulse runs
    engine.RunFrames(1);
    EXPECT_EQ(Running(), 1u);  // the other grow-in stopped without a second pulse
    EXPECT_FLOAT_EQ(BigScale(), 0.5f);
}

TEST_F(GlowFixture, PulseGivesUpAfter500SecondsWithTheCircleHidden) {
    platform.SetFrameDuration(0.25f);
    glow->StartUserEffect();
    engine.RunFor(1.5);
    ASSERT_FLOAT_EQ(BigScale(), 0.5f);
    engine.RunFor(499.0);
    EXPECT_EQ(Running(), 1u);
    engine.RunFor(2.0);
    EXPECT_EQ(Running(), 0u);
    EXPECT_FALSE(CircleShown());
    EXPECT_FLOAT_EQ(BigScale(), 0.5f);  // the other elements keep the last pulse step
}

TEST_F(GlowFixture, NewSkinColourReachesTheNextStepButNotARunningBurst) {
    glow->StartUserEffect();
    engine.RunFrames(3);
    glow->circleColor = {1, 0, 0, 0};
    engine.RunFrames(1);
    EXPECT_EQ(circle->color, (Color{1, 0, 0, 0.3f}));

    glow->EndUserEffect();  // remembers (1, 0, 0, 0.3)
    glow->circleColor = {0, 1, 0, 0};
    engine.RunFrames(5);
    EXPECT_EQ(circle->color, (Color{1, 0, 0, 0.3f - 0.2f}));
}

TEST(GlowWithoutElements, RunsEveryPhaseWithNothingToDraw) {
    HeadlessPlatform platform{kFrame};
    Engine engine{platform};
    engine::EngineScope scope{engine};
    auto* glow = engine.scene().CreateObject("Dot").AddComponent<UserEffect>();
    glow->StartUserEffect();
    engine.RunFrames(100);
    glow->EndUserEffect();
    engine.RunFrames(100);
    EXPECT_EQ(engine.scene().scheduler().runningCount(), 0u);
}

}  // namespace
