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
#include "engine/ui/Image.h"
#include "game/core/GameCore.h"
#include "game/effects/SoundController.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PlayGUI.h"
#include "game/screens/SettingGUI.h"

#include <gmock/gmock.h>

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
    EndRunWithScore(1);
    Seconds(0.5);  // the top panel slid in
    Click("Canvas/PlayPanel/TopPanel/LikeButton");
    ASSERT_THAT(platform.openedUrls, ::testing::SizeIs(1));
    // Compared with the panel's own field, so the test holds whatever page the scene names; the
    // click shows that the scene's button is wired to LikeClick.
    EXPECT_EQ(platform.openedUrls[0], playPanel().store_page_url);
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
