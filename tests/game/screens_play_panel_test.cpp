// The play panel's labels and like button, the settings window's sound switch, and buttons that
// shrink while pressed.
#include "screens_fixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Store.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSpace.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"
#include "game/core/GameCore.h"
#include "game/effects/SoundController.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PlayGUI.h"
#include "game/screens/SettingGUI.h"

#include <gmock/gmock.h>

#include <ostream>
#include <utility>
#include <vector>

namespace screens_test {
namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the small controls around play: score and crystal labels, the like button, the sound
// switch, and buttons that shrink under a touch. Most tests launch the scene, act through a click,
// a direct call or raw touch input, and then compare labels, opened addresses, volume or scale.
// The volume lives in the audio listener and in the store, and the settings window draws its
// picture from it. Raw touches take effect in the next frame, so a frame is run before their
// result is read.
class PlayPanel : public ScreensTest {
protected:
    void SetUp() override { Launch(); }
};

// The game's scene on a screen of its own, one per case.
class ScreensTestScene : public ScreensTest {
public:
    using ScreensTest::Launch;
    using ScreensTest::Object;
    using ScreensTest::platform;
    void TestBody() override {}
};

// On a taller screen the score and the crystal count cover the same stretch of the start as on a
// 9:16 one, below a notch that reaches further down; the buttons stay at the bottom edge.
TEST(PlayPanelTall, TheTopRowStaysOverTheStartAndTheButtonsAtTheBottom) {
    struct Case {
        engine::Vector2 screen;
        float topInset;
    } cases[] = {{{1080, 1920}, 0}, {{1080, 2520}, 0}, {{1080, 2340}, 100}, {{1080, 2520}, 400}};
    struct Seen {
        float scoreTop, scoreBottom, cristalsTop, buttonBottom;
    };
    std::vector<Seen> seen;
    for (const Case& c : cases) {
        ScreensTestScene scene;
        scene.platform.SetScreenSize(c.screen);
        scene.platform.SetSafeInsets({0, 0, c.topInset, 0});
        scene.Launch();
        const engine::Camera* camera = engine::Camera::main();
        auto worldY = [&](float screenY) { return camera->ScreenToWorldPoint({0, screenY, 0}).y; };
        auto rect = [&](std::string_view path) { return scene.Object(path).GetComponent<engine::RectTransform>()->ScreenRect(); };
        const engine::Rect score = rect("Canvas/PlayPanel/Score"), cristals = rect("Canvas/PlayPanel/Cristals");
        const engine::Rect button = rect("Canvas/PlayPanel/LeftPanel/SettingsButton");
        seen.push_back({worldY(score.y + score.height), worldY(score.y), worldY(cristals.y + cristals.height), button.y});
        EXPECT_LE(score.y + score.height, c.screen.y - c.topInset + 0.5f) << "clear of the notch at " << c.screen.y;
    }
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_NEAR(seen[i].scoreTop, seen[0].scoreTop, 0.01f) << i;
        EXPECT_NEAR(seen[i].scoreBottom, seen[0].scoreBottom, 0.01f) << i;
        EXPECT_NEAR(seen[i].cristalsTop, seen[0].cristalsTop, 0.01f) << i;
    }
    EXPECT_LT(seen[3].scoreTop, seen[0].scoreTop) << "a deep notch pushes the row further down";
    for (const Seen& s : seen) EXPECT_NEAR(s.buttonBottom, seen[0].buttonBottom, 0.5f);
}

// The labels take their values from the core when UpdatePlayParams runs. The long numbers show
// that no digit grouping or shortening is applied.
TEST_F(PlayPanel, TheLabelsShowTheScoreWithItsUnitAndTheBareCrystalCount) {
    struct Case {
        int score, cristals;
        const char *scoreText, *cristalText;
    } cases[] = {{0, 0, "0 m", "0"}, {42, 7, "42 m", "7"}, {1234567, 10000, "1234567 m", "10000"}};
    for (const Case& c : cases) {
        core().user_score = c.score;
        core().set_user_cristals(c.cristals);
        playPanel().UpdatePlayParams();
        EXPECT_EQ(TextOf("Canvas/PlayPanel/Score"), c.scoreText);
        EXPECT_EQ(TextOf("Canvas/PlayPanel/Cristals/Count"), c.cristalText);
    }
}

TEST_F(PlayPanel, TheLikeButtonOpensOnlyAnHttpsStorePage) {
    struct Case {
        const char* address;
        bool opened;
    } cases[] = {{"https://play.example.org/app?id=1", true}, {"HTTPS://store.example.org", true},
                 {"http://store.example.org", false},        {"javascript:alert(1)", false},
                 {"file:///etc/passwd", false},              {"", false},
                 {"https://", false},                        {"https:///path", false},
                 {"https://store.example.org/a b", false},   {" https://store.example.org", false},
                 {"https://store.example.org\n", false}};
    for (const Case& c : cases) {
        // Both records are emptied for each case, so one address or one error can be matched to
        // the address just tried.
        platform.openedUrls.clear();
        engine::Log::ClearRecorded();
        playPanel().store_page_url = c.address;
        playPanel().LikeClick();
        if (c.opened) {
            EXPECT_THAT(platform.openedUrls, ElementsAre(c.address));
            EXPECT_THAT(LogLines(engine::LogLevel::Error), IsEmpty()) << c.address;
        } else {
            EXPECT_THAT(platform.openedUrls, IsEmpty()) << c.address;
            EXPECT_THAT(LogLines(engine::LogLevel::Error), ::testing::SizeIs(1)) << c.address;
        }
    }
}

TEST_F(PlayPanel, TheSceneLikeButtonOpensTheGamesStorePage) {
    playPanel().ratingFromGameOver = 1;
    EndRunWithScore(1);
    Seconds(0.5);  // the top panel faded in
    Click("Canvas/PlayPanel/TopPanel/Rating/LikeButton");
    ASSERT_THAT(platform.openedUrls, ::testing::SizeIs(1));
    EXPECT_EQ(platform.openedUrls[0], playPanel().store_page_url);
    EXPECT_FALSE(IsActive("Canvas/PlayPanel/TopPanel/LikeFailed"));
}

// Successive runs of a launch, each with the score it ends on and whether its game-over asks for a rating.
struct RatingRuns {
    const char* name;
    std::vector<std::pair<int, bool>> runs;
};
void PrintTo(const RatingRuns& r, std::ostream* os) { *os << r.name; }

class RatingRequest : public PlayPanel, public ::testing::WithParamInterface<RatingRuns> {};

TEST_P(RatingRequest, WaitsForTheFifthGameOverOrABestBeatenAfterTheFirstRun) {
    int n = 0;
    for (const auto& [score, asked] : GetParam().runs) {
        ++n;
        EndRunWithScore(score);
        Seconds(0.5);
        EXPECT_EQ(IsActive("Canvas/PlayPanel/TopPanel/Rating"), asked) << "game-over " << n << ", " << score << " m";
        gui().RestartGame();
        Seconds(0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RatingRequest,
    ::testing::Values(RatingRuns{"FiveRunsWithoutANewBest", {{19, false}, {5, false}, {19, false}, {3, false}, {2, true}, {1, true}}},
                      RatingRuns{"ABestBeatenInTheSecondRun", {{10, false}, {12, true}, {4, false}}},
                      RatingRuns{"AFirstScoreAfterNothingIsNoBestBeaten", {{0, false}, {4, false}}}),
    [](const ::testing::TestParamInfo<RatingRuns>& info) { return std::string(info.param.name); });

TEST_F(PlayPanel, AFailedOpeningOfTheStorePageSaysSoInThePanel) {
    playPanel().ratingFromGameOver = 1;
    platform.urlsOpen = false;
    EndRunWithScore(1);
    Seconds(0.5);
    Click("Canvas/PlayPanel/TopPanel/Rating/LikeButton");
    EXPECT_TRUE(IsActive("Canvas/PlayPanel/TopPanel/LikeFailed"));
    EXPECT_EQ(TextOf("Canvas/PlayPanel/TopPanel/LikeFailed"), "Could not open the store page");
    EXPECT_FALSE(IsActive("Canvas/PlayPanel/TopPanel/Rating"));
    Seconds(3.1);
    EXPECT_FALSE(IsActive("Canvas/PlayPanel/TopPanel/LikeFailed"));
    EXPECT_TRUE(IsActive("Canvas/PlayPanel/TopPanel/Rating")) << "the request stands again";
    // Opened at last, the request is not made again.
    platform.urlsOpen = true;
    Click("Canvas/PlayPanel/TopPanel/Rating/LikeButton");
    gui().RestartGame();
    Seconds(0.5);
    EndRunWithScore(1);
    EXPECT_FALSE(IsActive("Canvas/PlayPanel/TopPanel/Rating"));
}

TEST_F(PlayPanel, TheTopPanelNeverPassesOverTheScore) {
    playPanel().ratingFromGameOver = 1;
    const engine::Rect score = engine::SpaceOf(Object("Canvas/PlayPanel/Score")).InCanvas();
    engine::GameObject& top = Object("Canvas/PlayPanel/TopPanel");
    auto overlapsScore = [&] {
        const engine::Rect r = engine::SpaceOf(top).InCanvas();
        return r.x < score.x + score.width && score.x < r.x + r.width && r.y < score.y + score.height &&
               score.y < r.y + r.height;
    };
    auto seen = [&] { return top.GetComponent<engine::CanvasGroup>()->alpha > 0; };
    core().user_score = 12;
    gui().ShowFaderToGameOver();
    int shownFrames = 0;
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        if (!seen()) continue;
        ++shownFrames;
        EXPECT_FALSE(overlapsScore()) << "frame " << f << " of the game-over";
    }
    EXPECT_GT(shownFrames, 20);
    gui().RestartGame();
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        if (seen()) {
            EXPECT_FALSE(overlapsScore()) << "frame " << f << " of the restart";
        }
    }
    EXPECT_FALSE(seen());
}

class PauseHint : public ScreensTest {
protected:
    void SetUp() override { Launch(); }
    bool Shown() { return IsActive("Canvas/PlayPanel/PauseHint"); }
    void Lift() {
        core().SetTouchUser(nullptr);
        Frames(1);
    }
    void Press() {
        PressDot();
        Frames(1);
    }
};

TEST_F(PauseHint, AfterATapOrALiftedFingerItShowsUntilTheDotIsPressedAgain) {
    Frames(1);
    EXPECT_FALSE(Shown()) << "the first hint stands in the centre panel";
    Press();
    EXPECT_FALSE(Shown());
    Lift();  // a tap instead of a hold
    EXPECT_TRUE(Shown());
    EXPECT_EQ(TextOf("Canvas/PlayPanel/PauseHint"), "Hold the dot to go on");
    Press();
    EXPECT_FALSE(Shown());
    Seconds(1);
    Lift();  // mid-run
    EXPECT_TRUE(Shown());
    Seconds(2);
    EXPECT_TRUE(Shown()) << "it stays while the run waits";
}

TEST_F(PauseHint, AContinuedRunWaitingForItsFirstPressShowsItAndAGameOverHidesIt) {
    core().set_user_cristals(5);
    DieAwayFromStart();
    Frames(1);
    EXPECT_FALSE(Shown()) << "no run is laid out while the offer stands";
    Seconds(0.3);
    Click("Canvas/Continue/Btn");
    EXPECT_TRUE(Shown());
    Press();
    EXPECT_FALSE(Shown());
    core().GameOver();
    Frames(1);
    EXPECT_FALSE(Shown());
}

// Launch is left to the tests, since one of them has to store a volume before the scene loads.
class SoundSwitch : public ScreensTest {
protected:
    const engine::Sprite& Shown() const { return settings().sound_img->sprite; }
    void OpenSettings() {
        gui().OpenSettings();
        // Gives the window time to come up before a test clicks in it.
        Seconds(0.3);
    }
};

// Full volume switches to silence, and both lower values switch to full, so 0.5 goes to 1 and not
// to 0. Listener, store and picture have to agree after each press.
TEST_F(SoundSwitch, EachPressTogglesFullVolumeAndShowsIt) {
    struct Case {
        float before, after;
        bool onShown;
    } cases[] = {{1.0f, 0.0f, false}, {0.0f, 1.0f, true}, {0.5f, 1.0f, true}};
    Launch();
    OpenSettings();
    for (const Case& c : cases) {
        engine::AudioListener::SetVolume(c.before);
        Click("Canvas/Settings/Sound");
        EXPECT_EQ(engine::AudioListener::volume(), c.after) << c.before;
        EXPECT_EQ(store().GetFloat("AudioVolume", -1), c.after) << c.before;
        EXPECT_EQ(Shown(), c.onShown ? settings().sound_on : settings().sound_off) << c.before;
    }
}

TEST_F(SoundSwitch, TwoPressesReturnToFullVolume) {
    Launch();
    OpenSettings();
    // Two calls without a frame between them both count; the switch has no pause of its own.
    settings().SoundClick();
    settings().SoundClick();
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(Shown(), settings().sound_on);
}

TEST_F(SoundSwitch, TheStateOfTheLastLaunchIsKeptAndShown) {
    // Has to come before Launch, because the stored volume is applied while the scene starts.
    engine::Prefs::SetFloat("AudioVolume", 0.0f);
    Launch();
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    OpenSettings();
    EXPECT_EQ(Shown(), settings().sound_off);
    settings().SoundClick();
    EXPECT_EQ(Shown(), settings().sound_on);
    gui().CloseSettings();
    Seconds(0.5);
    // This goes past the switch, so the picture still shows sound on until the window opens and
    // reads the volume again.
    engine::AudioListener::SetVolume(0.0f);  // switched from elsewhere while the window was shut
    OpenSettings();
    EXPECT_EQ(Shown(), settings().sound_off);
}

// A button of its own on the canvas, with a rest scale of 1 in x and 2 in y, that opens the
// settings window.
class PressableButton : public ScreensTest {
protected:
    void SetUp() override {
        // The probe hangs under the canvas and belongs to the scene; the fixture keeps a plain
        // pointer to it. Its uneven scale shows what a press writes: 0.9 on every axis and 1 after
        // it, not a share of the scale it had.
        Launch();
        button = &engine::LoadTemplateText(engine.scene(), R"({"name": "Probe", "scale": [1, 2, 1],
            "components": [
              {"type": "RectTransform", "sizeDelta": [200, 100]},
              {"type": "Image", "sprite": "Art/ui/white.svg"},
              {"type": "ButtonSize"},
              {"type": "Button"}]})", "probe.json", &Object("Canvas"));
        // The action is stored as a target and a method name, with no argument.
        button->GetComponent<engine::Button>()->onClick.push_back({&gui(), "OpenSettings", std::nullopt});
        Frames(1);
    }
    engine::Vector3 Scale() const { return button->transform().localScale; }
    engine::GameObject* button = nullptr;
};

TEST_F(PressableButton, ItShrinksWhilePressedAndClicksWhenReleased) {
    // The point lies on the probe. The press shrinks it but plays no sound yet; sound and action
    // wait for the release.
    engine::Input::Press({540, 960});
    Frames(1);
    EXPECT_EQ(Scale(), engine::Vector3(0.9f, 0.9f, 0.9f));
    EXPECT_EQ(Played(&SoundController::menu_click_clip), 0);
    engine::Input::Release();
    Frames(1);
    EXPECT_EQ(Scale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(Played(&SoundController::menu_click_clip), 1);
    EXPECT_TRUE(IsActive("Canvas/Settings")) << "the button's own action";
}

TEST_F(PressableButton, AReleaseAwayFromTheButtonStillClicksButDoesNotAct) {
    engine::Input::Press({540, 960});
    Frames(1);
    // The finger leaves the button before it lifts. Scale and click sound follow the press that
    // began on the button, while the action also needs the release to land on it.
    engine::Input::Move({540, 1500});
    engine::Input::Release();
    Frames(1);
    EXPECT_EQ(Scale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(Played(&SoundController::menu_click_clip), 1);
    EXPECT_FALSE(IsActive("Canvas/Settings"));
}

TEST_F(PressableButton, ATouchTakenAwayByAPauseRestoresTheButtonWithoutAClick) {
    engine::Input::Press({540, 960});
    Frames(1);
    ASSERT_EQ(Scale(), engine::Vector3(0.9f, 0.9f, 0.9f));
    // The pause ends the touch at once: the scale is back before another frame runs. No Release
    // follows, so the press must not turn into a click after resuming.
    engine.NotifyPause(true);
    EXPECT_EQ(Scale(), engine::Vector3(1, 1, 1));
    engine.NotifyPause(false);
    Frames(1);
    EXPECT_EQ(Played(&SoundController::menu_click_clip), 0);
    EXPECT_FALSE(IsActive("Canvas/Settings"));
}

TEST_F(PressableButton, AButtonHiddenWhileHeldIsAtRestWhenShownAgain) {
    engine::Input::Press({540, 960});
    Frames(1);
    button->SetActive(false);
    // The release happens while the button is inactive and cannot react to it. The scale is read
    // right after it is shown again, with no frame between, so hiding or showing must restore it.
    engine::Input::Release();
    Frames(1);
    button->SetActive(true);
    EXPECT_EQ(Scale(), engine::Vector3(1, 1, 1));
}

}  // namespace
}  // namespace screens_test
