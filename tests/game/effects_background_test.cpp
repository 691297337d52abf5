// The background's colour cycle and the scrolling of its two tiles.
#include "engine/loop/Random.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/BackgoundColorChange.h"
#include "game/effects/BackgroundEffect.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

constexpr float kFrame = 1.0f / 64.0f;

// Three sprites and a colour cycle that pauses 0.5 s and blends over 1 s (64 frames each second).
struct ColorCycle {
    HeadlessPlatform platform{kFrame};
    Engine engine{platform};
    engine::EngineScope scope{engine};
    GameObject& root = engine.scene().CreateObject("Backgrounds");
    SpriteRenderer* bg1 = Sprite("Bg1", {0, 0, 0, 1});
    SpriteRenderer* bg2 = Sprite("Bg2", {0.5f, 0.5f, 0.5f, 1});
    SpriteRenderer* light = Sprite("Light", {1, 1, 1, 0.4f});
    BackgoundColorChange* cycle = nullptr;

    SpriteRenderer* Sprite(const char* name, Color color) {
        auto* s = engine.scene().CreateObject(name, &root).AddComponent<SpriteRenderer>();
        s->color = color;
        return s;
    }
    explicit ColorCycle(std::vector<Color> colors) {
        root.SetActive(false);
        cycle = root.AddComponent<BackgoundColorChange>();
        cycle->Bg_1 = bg1;
        cycle->Bg_2 = bg2;
        cycle->Light_Bg = light;
        cycle->ListColors = std::move(colors);
        cycle->AlphaCurve = Curve::Constant(-0.25f);
        cycle->ChangeColorTimer = 1.0f;
        cycle->nextColorTimer = 0.5f;
        root.SetActive(true);
    }
};

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 0.2f};

// The first change is called 0.5 s after the first frame (frame 1), so its first step runs in
// frame 33 and each later frame adds 1/64 to its blend.
constexpr int kFirstChangeFrame = 33;

TEST(BackgoundColorChange, PausesThenBlendsTowardsTheDrawnColour) {
    ColorCycle c({kRed});
    c.engine.RunFrames(kFirstChangeFrame - 1);
    EXPECT_FLOAT_EQ(c.bg1->color.r, 0);  // still in the first pause
    EXPECT_FLOAT_EQ(c.bg1->color.a, 0.75f);
    c.engine.RunFrames(1 + 32);
    EXPECT_FLOAT_EQ(c.bg1->color.r, 0.5f);
    EXPECT_FLOAT_EQ(c.bg1->color.a, 0.75f);  // the alpha is the curve's, not the blend's
    EXPECT_EQ(c.light->color, (Color{0.5f, 0, 0, 0.4f}));
    c.engine.RunFrames(31);
    // The last step is below f = 1; the next change starts from the colour reached.
    EXPECT_FLOAT_EQ(c.bg1->color.r, 63.0f / 64.0f);
    c.engine.RunFrames(32);
    EXPECT_FLOAT_EQ(c.bg1->color.r, 63.0f / 64.0f);  // the pause after the change
    EXPECT_EQ(c.bg2->color, c.bg1->color);
    c.engine.RunFrames(1);  // the second change's first step
    EXPECT_FLOAT_EQ(c.bg1->color.r, 63.0f / 64.0f);
    c.engine.RunFrames(1);
    EXPECT_GT(c.bg1->color.r, 63.0f / 64.0f);
}

TEST(BackgoundColorChange, WithoutTheColourAnimationBg2KeepsItsColour) {
    ColorCycle c({kRed});
    c.cycle->StartColorAnim = false;
    c.engine.RunFrames(kFirstChangeFrame + 32);
    EXPECT_FLOAT_EQ(c.bg1->color.r, 0.5f);
    EXPECT_FLOAT_EQ(c.bg1->color.a, 0.75f);  // the change itself still applies the curve
    EXPECT_FLOAT_EQ(c.light->color.r, 0.5f);
    EXPECT_EQ(c.bg2->color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST(BackgoundColorChange, AlphaFollowsTheCurveEveryFrameAtTimeSinceCreation) {
    ColorCycle c({kRed});
    c.cycle->AlphaCurve = Curve::Linear(0, 0, 10, -10);  // -t
    c.engine.RunFrames(16);
    // Each frame reads the curve before advancing: the 16th read it at 15 / 64 s.
    EXPECT_FLOAT_EQ(c.bg1->color.a, 1 - 15 * kFrame);
    EXPECT_EQ(c.bg2->color, c.bg1->color);
}

TEST(BackgoundColorChange, ZeroDurationAppliesNothingButKeepsTheRhythm) {
    ColorCycle c({kRed});
    c.cycle->ChangeColorTimer = 0;
    c.engine.RunFrames(kFirstChangeFrame + 44);  // past the changes due in frames 33 and 65
    EXPECT_FLOAT_EQ(c.bg1->color.r, 0);
    EXPECT_FLOAT_EQ(c.light->color.r, 1);
    // The next change comes 0.5 s after the last, in frame 97, and is the first to blend.
    c.cycle->ChangeColorTimer = 1.0f;
    c.engine.RunFrames(20);
    EXPECT_FLOAT_EQ(c.bg1->color.r, 0);
    c.engine.RunFrames(1);
    EXPECT_FLOAT_EQ(c.bg1->color.r, kFrame);
}

TEST(BackgoundColorChange, AnEmptyColourListChangesNothing) {
    ColorCycle c({});
    c.engine.RunFor(3.0);
    EXPECT_FLOAT_EQ(c.bg1->color.r, 0);
    EXPECT_FLOAT_EQ(c.light->color.r, 1);
}

TEST(BackgoundColorChange, BetterRandomAvoidsTheLastIndexWithUpToThreeDraws) {
    ColorCycle one({kRed});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(one.cycle->BetterRandom(), 0);

    ColorCycle two({kRed, kBlue});
    Random::Seed(7);
    int repeats = 0, last = 0;  // the index starts at 0, so the first draw avoids the first colour too
    const int draws = 8000;
    for (int i = 0; i < draws; ++i) {
        const int index = two.cycle->BetterRandom();
        ASSERT_TRUE(index == 0 || index == 1);
        repeats += index == last;
        last = index;
    }
    // Three draws equal to the last one have a chance of one in eight.
    EXPECT_NEAR(repeats, draws / 8, 150);
}

// Two tiles under one parent; the scroll moves 0.5 units a second, 1/128 a frame at 64 fps.
struct TileStrip : ::testing::Test {
    HeadlessPlatform platform{kFrame};
    Engine engine{platform};
    engine::EngineScope scope{engine};
    GameObject& root = engine.scene().CreateObject("Backgrounds");
    GameObject& tile1 = engine.scene().CreateObject("Tile1", &root);
    GameObject& tile2 = engine.scene().CreateObject("Tile2", &root);
    BackgroundEffect* strip = nullptr;
    static constexpr float kStep = 0.5f * kFrame;

    void SetUp() override {
        root.transform().localPosition = {0, 30, 0};  // positions are local to the parent
        tile1.transform().localPosition = {0, 0, 5};
        tile2.transform().localPosition = {0, 14.6f, 6};
        root.SetActive(false);
        strip = root.AddComponent<BackgroundEffect>();
        strip->bg_sprite_1 = &tile1;
        strip->bg_sprite_2 = &tile2;
        root.SetActive(true);
    }
    Vector3& p1() { return tile1.transform().localPosition; }
    Vector3& p2() { return tile2.transform().localPosition; }
};

TEST_F(TileStrip, RegistersItselfAndStandsStillUntilSwitchedOn) {
    EXPECT_EQ(engine::FindSingle<BackgroundEffect>(), strip);
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(p1().y, 0);
    strip->ActiveMoveBg_Continue();
    engine.RunFrames(64);
    EXPECT_FLOAT_EQ(p1().y, -0.5f);
    EXPECT_FLOAT_EQ(p2().y, 14.1f);
    EXPECT_FLOAT_EQ(p1().z, 5);
    strip->DeactiveMoveBg();
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(p1().y, -0.5f);
}

TEST_F(TileStrip, TheLowerTileJumpsAboveOnceTheUpperPassesBelowZero) {
    strip->ActiveMoveBg_Continue();
    int frames = 0;
    while (p2().y - kStep >= 0) {
        engine.RunFrames(1);
        ++frames;
    }
    EXPECT_LT(p1().y, -14.0f);
    engine.RunFrames(1);  // tile 2 goes below 0 in this frame
    EXPECT_EQ(p1(), (Vector3{0, 14.6f, 5}));
    EXPECT_LT(p2().y, 0);
    EXPECT_GT(frames, 1800);
}

TEST_F(TileStrip, WrapsAtMostOneTileAndOnlyWhenBothAreBelowZero) {
    struct Case {
        Vector3 before1, before2;
        Vector3 after1, after2;  // after one frame
    } cases[] = {
        {{0.3f, -1.9f, 5}, {0, -0.5f, 6}, {0.3f, -1.9f - kStep, 5}, {0, -0.5f - kStep, 6}},  // neither below -2
        {{0.3f, -2.5f, 5}, {0.4f, -0.1f, 6}, {0, 14.6f, 5}, {0.4f, -0.1f - kStep, 6}},
        {{0.3f, -0.5f, 5}, {0.4f, -3, 6}, {0.3f, -0.5f - kStep, 5}, {0, 14.6f, 6}},
        {{0.3f, -3, 5}, {0.4f, -3, 6}, {0, 14.6f, 5}, {0.4f, -3 - kStep, 6}},                // tile 1 first
        {{0.3f, -3, 5}, {0.4f, 0.5f, 6}, {0.3f, -3 - kStep, 5}, {0.4f, 0.5f - kStep, 6}},   // tile 2 above 0
        {{0.3f, -3, 5}, {0.4f, kStep / 2, 6}, {0, 14.6f, 5}, {0.4f, -kStep / 2, 6}},        // crosses 0 now
    };
    strip->ActiveMoveBg_Continue();
    for (const auto& c : cases) {
        p1() = c.before1;
        p2() = c.before2;
        engine.RunFrames(1);
        EXPECT_NEAR(p1().x, c.after1.x, 1e-5f) << c.before1.y << " " << c.before2.y;
        EXPECT_NEAR(p1().y, c.after1.y, 1e-5f) << c.before1.y << " " << c.before2.y;
        EXPECT_NEAR(p2().x, c.after2.x, 1e-5f) << c.before1.y << " " << c.before2.y;
        EXPECT_NEAR(p2().y, c.after2.y, 1e-5f) << c.before1.y << " " << c.before2.y;
        EXPECT_EQ(p1().z, 5);
        EXPECT_EQ(p2().z, 6);
    }
}

TEST_F(TileStrip, PuttingTheTilesBackKeepsTheScrollingState) {
    strip->ActiveMoveBg_Continue();
    engine.RunFrames(100);
    p1().x = 0.7f;
    strip->ToStartBg();
    EXPECT_EQ(p1(), (Vector3{0, 0, 5}));
    EXPECT_EQ(p2(), (Vector3{0, 14.6f, 6}));
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(p1().y, -kStep);  // still scrolling

    strip->DeactiveMoveBg();
    strip->ToStartBg();
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(p1().y, 0);  // still standing
}

TEST_F(TileStrip, StartingFromTheTopPlacesTheTilesAndScrolls) {
    p1() = {1, -7, 5};
    p2() = {1, 3, 6};
    strip->ActiveMoveBg_Start();
    EXPECT_EQ(p1(), (Vector3{0, 0, 5}));
    EXPECT_EQ(p2(), (Vector3{0, 14.6f, 6}));
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(p2().y, 14.6f - kStep);
}

}  // namespace
