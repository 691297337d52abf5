// The screen manager: the fader, the way from a run's end to the game-over screen, the
// interstitial cadence, scores, and the two windows that freeze play.
#include "screens_fixture.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/GeneratorLevel.h"
#include "game/effects/SoundController.h"
#include "game/screens/ContinueGUI.h"
#include "game/screens/GUIManager.h"
#include "game/screens/GameOverGUI.h"
#include "game/screens/PlayGUI.h"
#include "game/screens/SettingGUI.h"
#include "game/screens/StoreGUI.h"

#include <gmock/gmock.h>

namespace screens_test {
namespace {
using ::testing::ElementsAre;
using Mode = GUIManager::GameMode;

// Follows the screen manager through a run's end, where a fade to opaque opens the game-over
// screen and a second fade clears the view again. Game mode, fade direction, the interstitial
// counter and the open-window flag live in the manager, and tests read them next to what the scene
// shows. A fade takes 0.25 s, so waits of 0.3 s cover one fade and 0.5 s a window's hide. Play
// stands still while the store or settings window is open, and one window keeps the other shut
// until it has left the screen.
class ScreenManager : public ScreensTest {
protected:
    void SetUp() override { Launch(); }
    float FaderAlpha() const { return gui().globalFader->alpha; }
    // Records every completed fade after the manager's own callback.
    std::vector<int>& RecordFades() {
        // Callbacks are kept in a list and this one is added last, so the manager has already
        // reacted to the fade when the direction is recorded.
        gui().actionFaderFinish.push_back([this](int dir) { fades.push_back(dir); });
        return fades;
    }
    std::vector<int> fades;
};

// Alpha moves by 4 a second: 0.2 s gives about 0.8, and the tolerance of 0.05 leaves room for a
// frame more or less.
TEST_F(ScreenManager, TheFaderClearsAtLaunchAndAFadeTakesAQuarterSecond) {
    EXPECT_EQ(FaderAlpha(), 0.0f);
    RecordFades();
    gui().Fade(+1);
    Seconds(0.2);
    EXPECT_NEAR(FaderAlpha(), 0.8f, 0.05f);
    EXPECT_TRUE(gui().isFadeActive);
    EXPECT_TRUE(fades.empty());
    Seconds(0.1);
    // The manager's own callback opened the game-over screen and started the fade back; every
    // callback still heard the direction that completed.
    EXPECT_THAT(fades, ElementsAre(+1));
    // The manager's callback has already asked for the opposite fade. The recorded +1 shows that
    // the direction is handed to every callback by value as it was at completion, not read again
    // from fadeDir.
    EXPECT_EQ(gui().fadeDir, -1);
    EXPECT_TRUE(gui().isFadeActive);
    Seconds(0.3);
    EXPECT_EQ(FaderAlpha(), 0.0f);
    EXPECT_THAT(fades, ElementsAre(+1, -1));
}

// After 0.1 s alpha is about 0.4 and needs another 0.1 s to return to 0. The fade to opaque never
// completes, so its callback does not run and the game-over screen stays shut.
TEST_F(ScreenManager, ANewRequestDuringAFadeOnlyTurnsItAround) {
    RecordFades();
    gui().Fade(+1);
    Seconds(0.1);
    gui().Fade(-1);
    Seconds(0.2);
    EXPECT_EQ(FaderAlpha(), 0.0f);
    EXPECT_THAT(fades, ElementsAre(-1));
    EXPECT_FALSE(IsActive("Canvas/GameOver"));
}

// With no distance to cover the callback must still come, or whoever waits for the fade would wait
// forever. It comes with the next frame, not inside Fade itself.
TEST_F(ScreenManager, AFadeTowardTheBoundTheFaderSitsOnCompletesNextFrame) {
    RecordFades();
    gui().Fade(-1);
    Frames(1);
    EXPECT_THAT(fades, ElementsAre(-1));

    // Alpha is set by hand to put the fader on its upper bound without a fade of its own.
    gui().globalFader->alpha = 1;
    gui().Fade(+1);
    Frames(1);
    EXPECT_THAT(fades, ElementsAre(-1, +1));
    EXPECT_TRUE(IsActive("Canvas/GameOver"));
    EXPECT_EQ(gui().game_mode, Mode::GAMEOVER);
}

// Each game-over raises contAds, and a request needs a count of at least 2 together with a score
// of at least 10; the request sets the count back to 0. Low scores count without asking: 12 makes
// it 1, 3 makes it 2 but scores too little, and 15 then asks. The last three rows show that 10 is
// enough and 9 is not.
TEST_F(ScreenManager, InterstitialsFollowEverySecondGameOverOfTenPointsOrMore) {
    struct Step {
        int score, requestsAfter, contAdsAfter;
    } steps[] = {{12, 0, 1}, {3, 0, 2}, {15, 1, 0}, {20, 1, 1}, {11, 2, 0}, {10, 2, 1}, {9, 2, 2}, {10, 3, 0}};
    int gameOver = 0;
    for (const Step& s : steps) {
        EndRunWithScore(s.score);
        ++gameOver;
        EXPECT_EQ(InterstitialRequests(), s.requestsAfter) << "game-over " << gameOver;
        EXPECT_EQ(gui().contAds, s.contAdsAfter) << "game-over " << gameOver;
        EXPECT_EQ(Played(&SoundController::gameover_clip), gameOver);
    }
}

TEST_F(ScreenManager, WithoutTheAdsFacadeTheGameOverStillOpens) {
    // Two game-overs of 30 points make an interstitial due at the second. Without the facade that
    // one logs a single error, the count still returns to 0, and the screen opens as usual.
    engine.scene().DestroyImmediate(Object("Ads"));
    EndRunWithScore(30);
    EndRunWithScore(30);
    EXPECT_TRUE(IsActive("Canvas/GameOver"));
    EXPECT_EQ(gui().contAds, 0);
    EXPECT_EQ(InterstitialRequests(), 0);
    EXPECT_THAT(LogLines(engine::LogLevel::Error), ElementsAre(::testing::HasSubstr("no interstitial requested")));
}

TEST_F(ScreenManager, TheGameOverScreenOpensOncePerCompletedFade) {
    EndRunWithScore(5);
    ASSERT_TRUE(IsActive("Canvas/GameOver"));
    ASSERT_TRUE(gui().isAdFinish);
    // The marker text shows whether the screen is filled in again, since a second opening would
    // write the best score over it.
    gameOver().best_score_txt->text = "untouched";

    // Asking again after the opening has finished must change nothing: no second sound, no new
    // fade, and no extra step in the interstitial count.
    gui().ToGameOwer();
    Seconds(0.5);
    EXPECT_EQ(gameOver().best_score_txt->text, "untouched");
    EXPECT_EQ(Played(&SoundController::gameover_clip), 1);
    EXPECT_FALSE(gui().isFadeActive);
    EXPECT_EQ(gui().contAds, 1);
}

// The key "score" holds the best score, not that of the last run. An equal score leaves it as it
// is, and the total is saved as the core has it, without the run's score being added here.
TEST_F(ScreenManager, TheBestScoreRisesOnlyWhenBeatenAndBothScoresAreSavedAtEveryGameOver) {
    struct Case {
        int best, score, bestAfter;
    } cases[] = {{10, 12, 12}, {10, 10, 10}, {10, 3, 10}, {0, 0, 0}};
    for (const Case& c : cases) {
        core().user_best_score = c.best;
        core().user_total_score = 100 + c.score;
        // Both keys are overwritten with -1, so a value left from the case before cannot pass for
        // a new save.
        store().SetInt("score", -1);
        store().SetInt("total_score", -1);
        EndRunWithScore(c.score);
        EXPECT_EQ(core().user_best_score, c.bestAfter) << c.score;
        EXPECT_EQ(store().GetInt("score"), c.bestAfter) << c.score;
        EXPECT_EQ(store().GetInt("total_score"), 100 + c.score) << c.score;
        EXPECT_EQ(TextOf("Canvas/GameOver/BestScore"), std::to_string(c.bestAfter) + " m");
        EXPECT_EQ(TextOf("Canvas/GameOver/TotalScore"), std::to_string(100 + c.score) + " m");
    }
}

TEST_F(ScreenManager, AGameOverShowsTheTopPanelAndARestartHidesItAgain) {
    engine::Animator& top = *playPanel().top_panel_anim;
    EXPECT_EQ(top.currentStateName(), "hidden");
    EndRunWithScore(4);
    Seconds(0.5);
    EXPECT_EQ(top.currentStateName(), "shown");
    EXPECT_EQ(gui().game_mode, Mode::GAMEOVER);

    // A score other than zero makes the check after the restart mean something.
    core().user_score = 4;
    Click("Canvas/GameOver/Restart");
    EXPECT_EQ(gui().game_mode, Mode::MENU);
    EXPECT_EQ(core().user_score, 0) << "a new run";
    EXPECT_TRUE(core().isGameLoaded);
    EXPECT_EQ(Played(&SoundController::menu_show_clip), 1);
    Seconds(0.5);
    EXPECT_EQ(top.currentStateName(), "hidden");
    EXPECT_FALSE(IsActive("Canvas/GameOver")) << "the end of its hide deactivates it";
}

// An impatient double press of "play again": the second lands on the screen while it hides.
TEST_F(ScreenManager, ASecondRestartPressWhileTheScreenHidesDoesNothing) {
    // The second round shows that the guard against a double press is lifted when the screen opens
    // again; a guard that stayed on would block that round's first restart.
    for (int round = 1; round <= 2; ++round) {
        EndRunWithScore(4);
        Seconds(0.5);
        Click("Canvas/GameOver/Restart");
        Frames(2);
        ASSERT_TRUE(IsActive("Canvas/GameOver")) << "still playing its hide";
        PressDot();  // the new run is already under way
        Frames(3);
        // The camera height tells whether the track was laid out again: a restart would put it
        // back, while the run in progress keeps climbing.
        const float climbed = core().GetPosCamera();
        ASSERT_GT(climbed, 0.0f);
        Click("Canvas/GameOver/Restart");
        EXPECT_EQ(Played(&SoundController::menu_show_clip), round) << round;
        EXPECT_GT(core().GetPosCamera(), climbed) << "the run in progress is not laid out again";
        Seconds(0.5);
        EXPECT_FALSE(IsActive("Canvas/GameOver"));
        // Ends the run the dot started, so that the next round begins from a finished one.
        core().GameOver();
    }
}

// The run has just begun and the dot is still on the start block, so the manager goes straight to
// the fade, which is over within 0.3 s.
TEST_F(ScreenManager, ADeathOnTheStartBlockOpensNoContinueOffer) {
    PressDot();
    core().GameOver();
    EXPECT_FALSE(IsActive("Canvas/Continue"));
    Seconds(0.3);
    EXPECT_TRUE(IsActive("Canvas/GameOver"));
    EXPECT_EQ(gui().game_mode, Mode::GAMEOVER);
}

// The offer is used up once taken, and continuing does not renew it: the second death goes
// straight to the fade although it is away from the start block too.
TEST_F(ScreenManager, OneContinueOfferPerRun) {
    core().set_user_cristals(5);
    DieAwayFromStart();
    EXPECT_TRUE(IsActive("Canvas/Continue"));
    EXPECT_EQ(gui().game_mode, Mode::CONTINUE);
    offer().ActionBtn();
    EXPECT_EQ(gui().game_mode, Mode::MENU);
    Seconds(0.5);
    EXPECT_FALSE(IsActive("Canvas/Continue"));

    DieAwayFromStart();  // the continued run ends too
    EXPECT_FALSE(IsActive("Canvas/Continue"));
    Seconds(0.3);
    EXPECT_TRUE(IsActive("Canvas/GameOver"));
}

// An open offer still owes the player a game-over screen, so closing it starts the fade that leads
// there.
TEST_F(ScreenManager, CloseMenuPanelsHidesBothScreensAndEndsAnOpenOffer) {
    DieAwayFromStart();
    gui().CloseMenuPanels();
    EXPECT_FALSE(IsActive("Canvas/Continue"));
    EXPECT_TRUE(gui().isFadeActive);
    EXPECT_EQ(gui().fadeDir, +1);
    Seconds(0.3);
    EXPECT_TRUE(IsActive("Canvas/GameOver"));

    // The fade back has to finish first, or the check that no fade is active would see the old
    // one.
    Seconds(0.3);
    gui().CloseMenuPanels();  // in GAMEOVER mode: no new fade
    EXPECT_FALSE(IsActive("Canvas/GameOver"));
    EXPECT_FALSE(gui().isFadeActive);
}

// Two conditions keep a window shut: the flag that the other is open, and the other still being on
// screen. The flag drops as soon as closing starts, so during the hide the second condition alone
// holds the store back.
TEST_F(ScreenManager, EachWindowKeepsTheOtherOut) {
    gui().OpenShop();
    EXPECT_TRUE(IsActive("Canvas/Store"));
    EXPECT_TRUE(gui().isGuiWindowOpen);
    gui().OpenSettings();
    EXPECT_FALSE(IsActive("Canvas/Settings"));
    gui().CloseShop();
    EXPECT_FALSE(gui().isGuiWindowOpen);
    Seconds(0.5);
    EXPECT_FALSE(IsActive("Canvas/Store"));

    gui().OpenSettings();
    gui().OpenShop();
    EXPECT_FALSE(IsActive("Canvas/Store")) << "the settings window is open";
    gui().CloseSettings();
    Frames(2);
    ASSERT_TRUE(IsActive("Canvas/Settings")) << "still playing its hide";
    gui().OpenShop();
    EXPECT_FALSE(IsActive("Canvas/Store")) << "the settings window is still on screen";
    Seconds(0.5);
    gui().OpenShop();
    EXPECT_TRUE(IsActive("Canvas/Store"));
}

TEST_F(ScreenManager, TheStoreStaysShutWhileTheDotIsHeld) {
    PressDot();
    gui().OpenShop();
    EXPECT_FALSE(IsActive("Canvas/Store"));
    EXPECT_FALSE(gui().isGuiWindowOpen);
}

// The end of a hide deactivates the window. Reopening has to cancel that, or the window would
// vanish a moment later with the open flag still set and play frozen. The one-second wait outlasts
// the old hide, and alpha 1 shows that the window did not stay half faded.
TEST_F(ScreenManager, AWindowReopenedDuringItsHideStaysOpen) {
    for (const char* window : {"Canvas/Store", "Canvas/Settings"}) {
        const bool store = std::string(window) == "Canvas/Store";
        store ? gui().OpenShop() : gui().OpenSettings();
        Seconds(0.5);
        store ? gui().CloseShop() : gui().CloseSettings();
        Frames(3);
        store ? gui().OpenShop() : gui().OpenSettings();
        Seconds(1.0);
        EXPECT_TRUE(IsActive(window)) << window;
        EXPECT_TRUE(gui().isGuiWindowOpen) << window;
        EXPECT_EQ(Object(window).GetComponent<engine::CanvasGroup>()->alpha, 1.0f) << window;
        store ? gui().CloseShop() : gui().CloseSettings();
        Seconds(0.5);
        EXPECT_FALSE(IsActive(window)) << window;
    }
}

// The dot stays pressed throughout, so the score would rise during the two seconds if the window
// did not stop it. It rises again after closing without a new press.
TEST_F(ScreenManager, WhileAWindowIsOpenPlayIsFrozen) {
    PressDot();
    Seconds(1.0);
    const int score = core().user_score;
    ASSERT_GT(score, 0);
    gui().OpenSettings();
    Seconds(2.0);
    EXPECT_EQ(core().user_score, score);
    gui().CloseSettings();
    Seconds(1.0);
    EXPECT_GT(core().user_score, score);
}

TEST_F(ScreenManager, ThePlayPanelButtonsOpenTheWindows) {
    Click("Canvas/PlayPanel/RightPanel/StoreButton");
    EXPECT_TRUE(IsActive("Canvas/Store"));
    Seconds(0.5);
    Click("Canvas/Store/Close");
    Seconds(0.5);
    EXPECT_FALSE(IsActive("Canvas/Store"));
    Click("Canvas/PlayPanel/LeftPanel/SettingsButton");
    EXPECT_TRUE(IsActive("Canvas/Settings"));
    Seconds(0.5);
    Click("Canvas/Settings/Close");
    Seconds(0.5);
    EXPECT_FALSE(IsActive("Canvas/Settings"));
    EXPECT_FALSE(gui().isGuiWindowOpen);
}

// The canvas without the play core and the sound controller: the windows still open and close,
// and what needs a missing part logs an error that names it instead of bringing the game down.
TEST_F(ScreenManager, ACanvasWithoutThePlayCoreNamesWhatIsMissing) {
    // The whole scene is replaced, so references taken from it earlier are no longer valid; the
    // code below looks everything up again by path or through gui().
    engine.scene().Clear();
    engine::LoadSceneText(engine.scene(), R"({"objects": [
      {"include": "scenes/game/camera"}, {"include": "scenes/game/effects"}, {"include": "scenes/game/canvas"}]})",
                          "reduced.json");
    // Drops what was logged up to the end of loading, so the errors found below come from running
    // and using the reduced scene.
    engine::Log::ClearRecorded();
    Seconds(0.5);
    Click("Canvas/PlayPanel/LeftPanel/SettingsButton");
    Seconds(0.5);
    Click("Canvas/Settings/Sound");
    Click("Canvas/Settings/Close");
    Seconds(0.5);
    EXPECT_FALSE(IsActive("Canvas/Settings"));
    Click("Canvas/PlayPanel/RightPanel/StoreButton");
    Seconds(0.5);
    const std::vector<std::string> errors = LogLines(engine::LogLevel::Error);
    for (const char* missing : {"the scene has no SoundController", "the scene has no GameCore"})
        EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr(missing))) << missing;
    // Unlike the windows, a restart cannot go on without its missing part, so it throws instead of
    // logging.
    EXPECT_THROW(gui().RestartGame(), std::runtime_error) << "the track generator is missing too";
}

}  // namespace
}  // namespace screens_test
