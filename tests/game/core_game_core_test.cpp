// The game core's frame loop: the finger, the probes around the dot, scrolling, points and the
// unlock progress they earn, and the player numbers that save themselves.
#include "core_fixture.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/effects/BackgroundEffect.h"
#include "game/effects/SoundController.h"
#include "game/screens/ContinueGUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {
using core_test::CoreGame;
using core_test::kFrame;
using engine::Vector3;

constexpr float kRise = 2.0f * kFrame;  // the camera's climb per frame at the base speed

// The panels' animations: "show" leads to "shown", "hide" to "hidden".
bool Showing(const engine::Animator& panel) {
    // Both states count, so a check holds whether the animation is still playing or has finished.
    return panel.currentStateName() == "show" || panel.currentStateName() == "shown";
}
bool Hiding(const engine::Animator& panel) {
    return panel.currentStateName() == "hide" || panel.currentStateName() == "hidden";
}

// The first run laid out and the dot pressed, held where it rests.
void HoldDot(CoreGame& game) {
    game.Launch();
    game.PressDot();
    // The press is read during a frame, so isTake can be checked only after one has run. That
    // frame already belongs to the run and counts towards its scrolling and points.
    game.Frames(1);
    ASSERT_TRUE(game.core().isTake);
}

// GoogleTest builds a new fixture for each test, so no run carries over. It also skips the test
// body when SetUp fails fatally, so the tests can rely on a held dot.
struct HeldRun : ::testing::Test {
    CoreGame game;
    void SetUp() override { HoldDot(game); }
    Vector3 DotAt() { return game.dot()->GetPosUser(); }
};

// Only the finger's lead upwards counts, and a lead of exactly 1 already ends the run. The case 3
// to the side and 0.5 up is more than 3 units away and goes on, as does the one 5 units below.
TEST(HeldDot, FingerRunningAheadByOneUnitEndsTheRun) {
    struct Case {
        float dx, dy;
        bool ends;
    } cases[] = {{0, 1.0f, true}, {0, 0.99f, false}, {0, -5.0f, false}, {3.0f, 0.5f, false}, {-2.0f, 1.5f, true}};
    for (const Case& c : cases) {
        CoreGame game;
        HoldDot(game);
        const auto DotAt = [&] { return game.dot()->GetPosUser(); };
        const Vector3 from = DotAt();
        const Vector3 finger{from.x + c.dx, from.y + c.dy, 0};
        // The camera climbs before the finger is read, so the climb is allowed for. Without kRise
        // the finger would land 0.03125 too high, and the 0.99 case would become a lead of 1.02125
        // and end the run.
        game.MoveTo(finger, kRise);
        game.Frames(1);
        if (c.ends) {
            EXPECT_FALSE(game.core().isGameLoaded) << c.dx << ", " << c.dy;
            EXPECT_FALSE(game.core().isTake);
            EXPECT_EQ(game.dot(), nullptr) << "the dot is destroyed";
        } else {
            // Must be fatal, because DotAt dereferences the dot.
            ASSERT_NE(game.dot(), nullptr) << c.dx << ", " << c.dy;
            // The dot goes the whole way to the finger within one frame; the tolerance covers the
            // conversion to the screen and back.
            EXPECT_NEAR(DotAt().x, finger.x, 1e-5f);
            EXPECT_NEAR(DotAt().y, finger.y, 1e-5f);
            EXPECT_FLOAT_EQ(DotAt().z, from.z) << "the dot keeps its depth";
        }
    }
}

TEST_F(HeldRun, CameraScrollsAtTheBaseSpeedBelowHeightTen) {
    const float before = game.CameraHeight();
    // 64 frames of 1/64 s make one second, so the climb equals the speed.
    game.Frames(64);
    EXPECT_NEAR(game.CameraHeight() - before, 2.0f, 1e-4f);
}

TEST_F(HeldRun, AccelerationGrowsOnlyAboveHeightTen) {
    game.RemoveWalls();
    // The finger stays where it is on the screen, so the dot rides up with the camera.
    while (game.CameraHeight() < 10.0f) game.Frames(1);
    const float at = game.CameraHeight();
    game.Frames(1);
    EXPECT_NEAR((game.CameraHeight() - at) / kFrame, 2.0f, 0.01f) << "just past 10 the speed is still the base";
    // With the frame already run above, this makes 1280 frames, or 20 s, beyond height 10. The
    // speed gained is 20 × 0.01 = 0.2, hence the 2.2 expected below.
    game.Frames(20 * 64 - 1);
    const float before = game.CameraHeight();
    game.Frames(1);
    EXPECT_NEAR((game.CameraHeight() - before) / kFrame, 2.2f, 0.01f) << "20 s beyond height 10";
    ASSERT_TRUE(game.core().isGameLoaded);
}

// A continued run starts below height 10 and keeps the speed the ended run had reached; a new
// run starts again from the base speed.
TEST(HeldDot, AContinuedRunKeepsItsSpeedAndANewRunStartsSlow) {
    // The ended run gains 10 × 0.01 = 0.1, so a continued run should show 2.1 and a new one 2.0.
    // The tolerance of 0.005 keeps the two well apart.
    struct Case {
        bool continued;
        float speed;
    } cases[] = {{true, 2.1f}, {false, 2.0f}};
    for (const Case& c : cases) {
        CoreGame game;
        HoldDot(game);
        game.RemoveWalls();
        while (game.CameraHeight() < 10.0f) game.Frames(1);
        game.Frames(10 * 64);  // 10 s above height 10: 0.1 units per second gained
        game.core().GameOver();
        game.gui().gui_continue->gameObject().SetActive(false);  // the offer is answered
        game.Frames(1);
        if (c.continued)
            game.generator().ContinueGame();
        else
            game.generator().RestartGame();
        // Below height 10 nothing is gained, so the speed measured next is the one the run started
        // with.
        ASSERT_LT(game.CameraHeight(), 10.0f);
        game.PressDot();
        game.Frames(1);
        ASSERT_TRUE(game.core().isTake) << c.continued;
        const float before = game.CameraHeight();
        game.Frames(1);
        EXPECT_NEAR((game.CameraHeight() - before) / kFrame, c.speed, 0.005f) << c.continued;
    }
}

TEST_F(HeldRun, OnePointForEveryHalfSecondOfScrolling) {
    // 1/64 s frames: the tick passes 1.0 on every 33rd frame, and the excess is dropped.
    game.Frames(33 * 6 - 1);
    // The frame run by HoldDot is the first of the 198 that make 6 × 33; one frame fewer would
    // leave the score at 5.
    EXPECT_EQ(game.core().user_score, 6);
    EXPECT_EQ(game.ScoreText(), "6 m");
    EXPECT_EQ(game.core().user_total_score, 6);
}

TEST_F(HeldRun, LiftingTheFingerPausesAndPressingResumes) {
    EXPECT_TRUE(Hiding(game.panel("Left")));
    EXPECT_TRUE(Hiding(game.panel("Center")));
    game.Release();
    game.Frames(1);
    EXPECT_FALSE(game.core().isTake);
    // Read after the frame that takes in the release, so that the comparison below covers paused
    // frames alone.
    const float paused = game.CameraHeight();
    game.Frames(30);
    EXPECT_EQ(game.CameraHeight(), paused);
    EXPECT_TRUE(Showing(game.panel("Left")));
    EXPECT_TRUE(Showing(game.panel("Right")));
    EXPECT_TRUE(Hiding(game.panel("Center"))) << "the centre panel comes back only with a new run";
    game.PressDot();
    game.Frames(1);
    EXPECT_TRUE(game.core().isTake);
    EXPECT_GT(game.CameraHeight(), paused);
    EXPECT_EQ(game.Played(SoundController::USER), 3) << "press, release, press";
}

// Colliders planted at the probe points around the resting dot of a paused run.
struct Probes : HeldRun {
    // The run is paused so that the dot and the camera stay put and a planted collider keeps its
    // offset. The probes still work during a pause, which the tests below depend on.
    void SetUp() override {
        HeldRun::SetUp();
        game.Release();
        game.Frames(1);
    }
    // Puts a tiny box at an offset from the dot's present position. At an offset of 0.05 it spans
    // 0.04 to 0.06, so it covers one probe point and none of the others. The object may be
    // destroyed by the game, so a test that looks at it later holds it in an ObjectRef, which then
    // reads as false.
    engine::GameObject& Plant(engine::Vector2 offset, const std::string& tag, int layer = 0) {
        const Vector3 at = DotAt();
        engine::GameObject& o = game.engine.scene().CreateObject("Planted_" + tag);
        o.tag = tag;
        o.layer = layer;
        o.transform().SetPosition({at.x + offset.x, at.y + offset.y, 0});
        o.AddComponent<engine::BoxCollider2D>()->size = {0.02f, 0.02f};
        return o;
    }
};

// The point above is probed before the one to the right, and the first hit ends the probing for
// that frame. Frame one finds the crystal and stops; in frame two the place above is empty, so the
// wall is reached.
TEST_F(Probes, TheFirstProbeToFindATagDecides) {
    const int cristals = game.core().user_cristals();
    engine::ObjectRef cristal = &Plant({0, 0.05f}, "cristal");
    engine::ObjectRef wall = &Plant({0.05f, 0}, "background");
    game.Frames(1);
    EXPECT_FALSE(cristal) << "the crystal above is collected";
    EXPECT_EQ(game.core().user_cristals(), cristals + 1);
    EXPECT_EQ(game.CristalsText(), std::to_string(cristals + 1));
    EXPECT_EQ(game.store().GetInt("gold"), cristals + 1);
    EXPECT_EQ(game.Played(SoundController::CRISTAL), 1);
    EXPECT_TRUE(game.dot()->effect_expl_cristal->isPlaying());
    EXPECT_TRUE(game.core().isGameLoaded) << "the wall to the right is not probed in that frame";
    game.Frames(1);
    EXPECT_FALSE(game.core().isGameLoaded) << "and is found on the next";
    EXPECT_TRUE(wall);
}

TEST_F(Probes, AWallAboveEndsTheRunAndTheCristalBesideItStays) {
    // The crystal is planted first and still loses to the wall, so the order of the probes decides
    // and not the order of creation.
    engine::ObjectRef cristal = &Plant({0.05f, 0}, "cristal");
    Plant({0, 0.05f}, "background");
    game.Frames(1);
    EXPECT_FALSE(game.core().isGameLoaded);
    EXPECT_EQ(game.dot(), nullptr);
    EXPECT_TRUE(cristal);
    EXPECT_EQ(game.Played(SoundController::EXPLOSION), 1);
}

TEST_F(Probes, OtherTagsAndLayerEightAreIgnored) {
    // All four sides get an object with a foreign tag on layer 0 and objects with both known tags
    // on layer 8, so neither the tag nor the layer alone is enough for a hit.
    for (const engine::Vector2 offset : {engine::Vector2{0, 0.05f}, {0.05f, 0}, {0, -0.05f}, {-0.05f, 0}}) {
        Plant(offset, "Untagged");
        Plant(offset, "background", 8);
        Plant(offset, "cristal", 8);
    }
    const int cristals = game.core().user_cristals();
    game.Frames(5);
    EXPECT_TRUE(game.core().isGameLoaded);
    EXPECT_EQ(game.core().user_cristals(), cristals);
}

// The run is laid out but not pressed, so no scrolling adds points and the numbers change through
// the tests' own calls until a test presses the dot.
struct CoreNumbers : ::testing::Test {
    CoreGame game;
    void SetUp() override { game.Launch(); }
};

TEST_F(CoreNumbers, ProgressIsClampedAndSavedOnEveryWrite) {
    struct Case {
        int written, read;
    } cases[] = {{130, 100}, {-5, 0}, {0, 0}, {100, 100}, {42, 42}};
    for (auto [written, read] : cases) {
        game.core().set_progress_open_block(written);
        EXPECT_EQ(game.core().progress_open_block(), read) << written;
        // The default of -1 lies outside the range of 0 to 100, so a value that was not saved
        // cannot pass for a saved 0.
        EXPECT_EQ(game.store().GetInt("level_opened_progress", -1), read) << written;
    }
}

TEST_F(CoreNumbers, CristalsAreSavedUnbounded) {
    // Unlike the progress, a negative count is kept as written. None of the values is 0, the
    // default read below, so a missing save would show.
    for (int written : {7, -3, 100000}) {
        game.core().set_user_cristals(written);
        EXPECT_EQ(game.core().user_cristals(), written);
        EXPECT_EQ(game.store().GetInt("gold", 0), written);
    }
}

TEST_F(CoreNumbers, PointsFillUnlockPiecesThatGrowDearer) {
    // After n points from launch: the share of the current piece and the completed pieces' progress.
    // A piece completes at 100, then at 210 (110 more), then 330; its share then reads 0.
    struct Case {
        // A piece is worth 25 and its share is rounded up. 50 of 100 points give 12.5, read as 13;
        // 101 is the first of the next 110, 0.23, read as 1. At 99 the share already reads 25, but
        // the piece completes only at 100.
        int points, share, completed;
    } cases[] = {{1, 1, 0}, {50, 13, 0}, {99, 25, 0}, {100, 0, 25}, {101, 1, 25}, {209, 25, 25}, {210, 0, 50}, {330, 0, 75}};
    int scored = 0;
    for (const Case& c : cases) {
        // The points carry over from case to case and only the difference is added, so the cases
        // must stay in rising order.
        for (; scored < c.points; ++scored) game.core().AddScore(true);
        EXPECT_EQ(game.core().progress_open_block_from_game, c.share) << c.points;
        EXPECT_EQ(game.core().last_progress_open_block_from_game, c.completed) << c.points;
    }
    EXPECT_EQ(game.core().user_score, 330);
    EXPECT_EQ(game.ScoreText(), "330 m");
}

TEST_F(CoreNumbers, AScoreWithoutTheLabelLeavesTheLabel) {
    // The second call raises the score to 13 without writing the label, which therefore still
    // shows 12.
    game.core().SetScore(12, true);
    game.core().AddScore(false);
    EXPECT_EQ(game.core().user_score, 13);
    EXPECT_EQ(game.ScoreText(), "12 m");
}

TEST_F(CoreNumbers, TheEndOfARunStartsThePieceOver) {
    for (int i = 0; i < 60; ++i) game.core().AddScore(true);
    game.PressDot();
    game.Frames(1);
    // A finger 2 units ahead ends the run. The run lasts two frames, too short for a point from
    // scrolling, so exactly 60 points are in the piece: 60 / 100 × 25 = 15.
    game.MoveTo(game.dot()->GetPosUser() + Vector3(0, 2, 0), kRise);
    game.Frames(1);
    ASSERT_FALSE(game.core().isGameLoaded);
    EXPECT_EQ(game.core().progress_open_block_from_game, 15) << "left for the game-over screen";
    game.core().AddScore(true);
    // One point of a fresh piece gives 0.25, read as 1. Had the piece gone on, 61 points would
    // read 16.
    EXPECT_EQ(game.core().progress_open_block_from_game, 1);
}

// The background scrolls only while the run moves, and goes back to its start when a run is laid
// out at camera height 0.
TEST_F(CoreNumbers, TheBackgroundScrollsWithTheRun) {
    engine::Transform& tile = engine::FindSingle<BackgroundEffect>()->bg_sprite_1->transform();
    // The check itself runs 8 frames, so each call also moves the game on, and the calls must stay
    // in step with the presses and releases around them.
    const auto Scrolls = [&] {
        const float before = tile.localPosition.y;
        game.Frames(8);
        return tile.localPosition.y != before;
    };
    EXPECT_FALSE(Scrolls()) << "waiting";
    game.PressDot();
    game.Frames(1);
    EXPECT_TRUE(Scrolls()) << "moving";
    game.Release();
    game.Frames(1);
    EXPECT_FALSE(Scrolls()) << "paused";
    game.PressDot();
    game.Frames(1);
    game.core().GameOver();
    game.Frames(1);
    EXPECT_FALSE(Scrolls()) << "ended";
    game.core().SetPosCamera(5);
    EXPECT_NE(tile.localPosition.y, 0.0f) << "only height 0 puts the tiles back";
    // Height 0 is what a newly laid out run sets; here it is set directly, without the rest of a
    // restart.
    game.core().SetPosCamera(0);
    EXPECT_EQ(tile.localPosition.y, 0.0f);
    EXPECT_EQ(game.CameraHeight(), 0.0f);
    EXPECT_EQ(engine::Camera::main()->transform().position().z, -10.0f) << "the camera keeps its depth";
}

TEST_F(CoreNumbers, PressesWhileAWindowIsOpenDoNothing) {
    game.gui().isGuiWindowOpen = true;
    game.PressDot();
    game.Frames(1);
    EXPECT_FALSE(game.core().isTake);
    // The window is still open at the release, so neither the press nor the release makes a sound.
    // A release after the window has closed behaves differently, as a later test shows.
    game.Release();
    game.Frames(1);
    EXPECT_EQ(game.Played(SoundController::USER), 0);
    EXPECT_EQ(game.CameraHeight(), 0.0f);
}

TEST_F(CoreNumbers, AWindowFreezesARunningGame) {
    game.PressDot();
    game.Frames(1);
    game.gui().isGuiWindowOpen = true;
    const float height = game.CameraHeight();
    const int score = game.core().user_score;
    // Without the freeze, these 64 frames would climb 2 units and bring one point, so both checks
    // can fail.
    game.Frames(64);
    EXPECT_EQ(game.CameraHeight(), height);
    EXPECT_EQ(game.core().user_score, score);
}

TEST_F(CoreNumbers, AReleaseWhosePressWasRefusedStartsAndPausesAgain) {
    game.gui().isGuiWindowOpen = true;
    game.PressDot();
    game.Frames(1);
    // The window closes between press and release, so the press is refused but the release gets
    // through. It starts the run and pauses it again at once, with one sound for both and no
    // climb.
    game.gui().isGuiWindowOpen = false;
    game.Release();
    game.Frames(2);
    EXPECT_FALSE(game.core().isTake);
    EXPECT_TRUE(Showing(game.panel("Left"))) << "hidden, then shown again";
    EXPECT_TRUE(Hiding(game.panel("Center")));
    EXPECT_EQ(game.CameraHeight(), 0.0f) << "the run stays waiting";
    EXPECT_EQ(game.Played(SoundController::USER), 1);
}

// The finger leaves the dot while the settings window freezes play (lifted, or taken away when
// the application is paused): the release is held back, and the run pauses when the window
// closes. A finger still on the dot keeps the run going.
TEST(HeldDot, AFingerLiftedBehindAWindowPausesTheRunWhenItCloses) {
    // The three ways differ in what the input sees: a normal release, a finger taken away by the
    // application's pause without any release from the test, and a finger that stays down.
    enum class Finger { Lifted, TakenByAPause, Held };
    for (const Finger finger : {Finger::Lifted, Finger::TakenByAPause, Finger::Held}) {
        const bool lifted = finger != Finger::Held;
        CoreGame game;
        HoldDot(game);
        game.gui().OpenSettings();
        game.Frames(2);
        if (finger == Finger::Lifted) game.Release();
        if (finger == Finger::TakenByAPause) {
            game.engine.NotifyPause(true);
            game.engine.NotifyPause(false);
        }
        game.Frames(2);
        // A release during the freeze must not clear isTake yet. It takes effect on the first
        // frame after the window closes.
        EXPECT_TRUE(game.core().isTake) << "nothing moves while the window is open";
        game.gui().CloseSettings();
        game.Frames(1);
        EXPECT_EQ(game.core().isTake, !lifted) << static_cast<int>(finger);
        const float height = game.CameraHeight();
        game.Frames(64);
        if (lifted) {
            EXPECT_EQ(game.CameraHeight(), height) << "paused";
            EXPECT_TRUE(Showing(game.panel("Left")));
            EXPECT_EQ(game.Played(SoundController::USER), 2) << "press, release";
            game.PressDot();
            game.Frames(2);
            EXPECT_TRUE(game.core().isTake) << "a new press resumes";
            EXPECT_GT(game.CameraHeight(), height);
        } else {
            EXPECT_GT(game.CameraHeight(), height) << "still moving";
            // The single sound is the first press: closing the window over a held finger counts
            // neither as a release nor as a new press.
            EXPECT_EQ(game.Played(SoundController::USER), 1);
        }
    }
}

// A dot made between runs (the store dresses one on the game-over screen) lies on the ended
// track; pressing and releasing it starts nothing.
TEST(HeldDot, ADotDressedAfterTheRunEndedStartsNothing) {
    CoreGame game;
    HoldDot(game);
    game.core().GameOver();
    game.Frames(3 * 64);  // the fade and the game-over screen
    ASSERT_EQ(game.gui().game_mode, GUIManager::GameMode::GAMEOVER);
    // GetUser gives a dot although the run has ended, so there is something to press while no run
    // can take it.
    User* dressed = game.generator().GetUser();
    ASSERT_NE(dressed, nullptr);
    dressed->SetupSkin(game.skin(1).id_skin);
    game.Frames(1);
    const float height = game.CameraHeight();
    const int score = game.core().user_score;
    const int sounds = game.Played(SoundController::USER);
    game.PressDot();
    // A full second, long enough for a run started by mistake to climb and score.
    game.Frames(64);
    EXPECT_FALSE(game.core().isTake);
    EXPECT_EQ(game.CameraHeight(), height);
    EXPECT_EQ(game.core().user_score, score);
    // The release is checked as well, because a release without an accepted press can start a
    // waiting run.
    game.Release();
    game.Frames(2);
    EXPECT_FALSE(game.core().isTake);
    EXPECT_EQ(game.Played(SoundController::USER), sounds);
    EXPECT_EQ(game.gui().game_mode, GUIManager::GameMode::GAMEOVER);
    // Shows that the dot was refused because no run was on, and not because of the dot itself.
    game.gui().RestartGame();
    game.Frames(64);
    game.PressDot();
    game.Frames(2);
    EXPECT_TRUE(game.core().isTake) << "the new run takes that dot";
}

// Numbers loaded from a save may already stand at the largest integer: points and crystals leave
// them there instead of turning them negative.
TEST_F(Probes, CountsAtTheLargestNumberStayThere) {
    constexpr int kMost = std::numeric_limits<int>::max();
    // The fields are set directly, as loading would leave them. One more point would overflow a
    // signed int, which is undefined behaviour in C++, so the count has to stop before the
    // addition.
    game.core().user_score = kMost;
    game.core().user_total_score = kMost;
    game.core().set_user_cristals(kMost);
    game.core().AddScore(true);
    // The crystal is collected through the probe above the dot, so the limit is tested on the path
    // that play uses and not just in the setter.
    Plant({0, 0.05f}, "cristal");
    game.Frames(1);
    EXPECT_EQ(game.core().user_score, kMost);
    EXPECT_EQ(game.ScoreText(), std::to_string(kMost) + " m");
    EXPECT_EQ(game.core().user_total_score, kMost);
    EXPECT_EQ(game.core().user_cristals(), kMost);
    EXPECT_EQ(game.store().GetInt("gold", 0), kMost);
}

}  // namespace

namespace {

int ObjectsNamed(const CoreGame& game, const std::string& name) {
    int n = 0;
    // Looks at root objects only; an object of that name below another would not be counted.
    for (engine::GameObject* root : game.engine.scene().roots()) n += root->name == name ? 1 : 0;
    return n;
}

int Count(const std::vector<std::string>& lines, const std::string& text) {
    // Compares whole lines, so the text must match the logged line exactly.
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

TEST(CoreStartUp, TheAdvertisingLayerStartsOnceWithTheFirstGameCore) {
    CoreGame game;
    game.Launch();
    EXPECT_EQ(ObjectsNamed(game, "_PelnarManager"), 1);
    EXPECT_EQ(Count(game.Logged(engine::LogLevel::Warning), "Create _PelnarManager ..."), 1);
    game.engine.scene().Load("scenes/game");  // a new game core is created with the scene
    // Gives the new game core a frame to start, so that a second manager would have been made by
    // the time of the count.
    game.Frames(1);
    EXPECT_EQ(ObjectsNamed(game, "_PelnarManager"), 1) << "the manager survives and is not made again";
    // The log is not cleared between the two loads, so this 1 is the total for both.
    EXPECT_EQ(Count(game.Logged(engine::LogLevel::Warning), "Create _PelnarManager ..."), 1);
    // Without a game core in the reloaded scene, the unchanged counts above would prove nothing.
    EXPECT_NE(engine::FindSingle<GameCore>(), nullptr);
}

}  // namespace
