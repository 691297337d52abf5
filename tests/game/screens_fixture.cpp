/*
 * Runs the game's own scene for the screen tests and gives them short ways to reach its managers,
 * press objects by canvas path and end a run. The constructor swaps in recording ad clients and
 * captures the log before anything is loaded; Launch then builds the scene and waits until the
 * first run stands. The accessors search that live scene, so they may be used only after Launch.
 * Ad clients and log settings are shared by the whole process, which is why the destructor puts
 * them back.
 */
#include "screens_fixture.h"
#include "recorded_log.h"

#include "engine/scene/ObjectLoader.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/GeneratorLevel.h"
#include "game/core/SaveGameManager.h"
#include "game/core/User.h"
#include "game/effects/SoundController.h"
#include "game/screens/ContinueGUI.h"
#include "game/screens/GUIManager.h"
#include "game/screens/GameOverGUI.h"
#include "game/screens/PlayGUI.h"
#include "game/screens/SettingGUI.h"
#include "game/screens/StoreGUI.h"

#include <algorithm>
#include <stdexcept>

namespace screens_test {
namespace {
// The game's scene, part by part, with the ads facade the screens ask for interstitials.
constexpr const char* kScene = R"({"objects": [
  {"include": "scenes/game/camera"},
  {"include": "scenes/game/core"},
  {"include": "scenes/game/effects"},
  {"include": "scenes/game/sound"},
  {"name": "Ads", "components": [{"type": "AdsFacade"}]},
  {"include": "scenes/game/canvas"}
]})";

// For a rectangle at x = 100 with width 40 this gives x = 120. The object must have a
// RectTransform.
engine::Vector2 CentreOf(const engine::GameObject& object) {
    const engine::Rect r = object.GetComponent<engine::RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}
}  // namespace

ScreensTest::ScreensTest() {
    auto& router = Pelnar::Ads::Platforms::YPlatform::getInstance();
    // The router is a single shared instance, so its clients are kept here for the destructor to
    // restore; otherwise later tests would go on writing to this test's record.
    previousClients_ = router.platformClients();
    router.SetPlatformClients(ads_test::RecordingClients(adsRecord));
    engine::Log::StartRecording();
    // Drops lines recorded earlier, so that LogLines reports only this test's.
    engine::Log::ClearRecorded();
    engine::Log::SetConsoleEnabled(false);
}

ScreensTest::~ScreensTest() {
    // The scene goes first, while the recording clients and the log setup its objects ran with are
    // still in place.
    engine.scene().Clear();
    Pelnar::Ads::Platforms::YPlatform::getInstance().SetPlatformClients(previousClients_);
    engine::Log::SetConsoleEnabled(true);
    engine::Log::StopRecording();
}

void ScreensTest::Launch() {
    engine::LoadSceneText(engine.scene(), kScene, "screens_test.json");
    // Half a second for the first run to be laid out and the opening fade to end; the two ASSERTs
    // confirm both, so tests start from a resting screen.
    Seconds(0.5);
    ASSERT_TRUE(core().isGameLoaded) << "the first run was not laid out";
    ASSERT_FALSE(gui().isFadeActive);
}

// Looked up on each call instead of being kept, so no pointer goes stale when the scene changes.
// The result is dereferenced unchecked and needs the object to exist.
GUIManager& ScreensTest::gui() const { return *engine::FindSingle<GUIManager>(); }
GameCore& ScreensTest::core() const { return *engine::FindSingle<GameCore>(); }
GeneratorLevel& ScreensTest::generator() const { return *engine::FindSingle<GeneratorLevel>(); }
SaveGameManager& ScreensTest::saves() const { return *SaveGameManager::s_SaveGameManager; }
// The screens are taken from the manager's own fields, so a test acts on the same objects as the
// manager does.
PlayGUI& ScreensTest::playPanel() const { return *gui().gui_playgame; }
ContinueGUI& ScreensTest::offer() const { return *gui().gui_continue; }
GameOverGUI& ScreensTest::gameOver() const { return *gui().gui_gameover; }
StoreGUI& ScreensTest::shop() const { return *gui().gui_store; }
SettingGUI& ScreensTest::settings() const { return *gui().gui_setting; }
engine::Store& ScreensTest::store() const { return engine::Prefs::Get(); }

engine::GameObject& ScreensTest::Object(std::string_view path) {
    engine::GameObject* object = engine.scene().Find(path);
    // A misspelt path fails with its name in the message instead of ending in a null dereference
    // at the caller.
    if (!object) throw std::invalid_argument("no object " + std::string(path));
    return *object;
}

std::string ScreensTest::TextOf(std::string_view path) {
    return Object(path).GetComponent<engine::Text>()->text;
}

engine::Image& ScreensTest::ImageAt(std::string_view path) { return *Object(path).GetComponent<engine::Image>(); }

// False also when the object itself is switched on but one of its parents is hidden.
bool ScreensTest::IsActive(std::string_view path) { return Object(path).activeInHierarchy(); }

// Press and release fall in separate frames, so the pressed state lasts for one. A given upPath
// lifts the finger over another object; otherwise the same object is measured again after the
// first frame.
void ScreensTest::Click(std::string_view path, std::string_view upPath) {
    engine::Input::Press(CentreOf(Object(path)));
    Frames(1);
    engine::Input::Move(CentreOf(Object(upPath.empty() ? path : upPath)));
    engine::Input::Release();
    Frames(1);
}

// Hands the touch straight to the core without going through Input, so no canvas object can take
// it.
void ScreensTest::PressDot() { core().SetTouchUser(generator().GetUser()->tr); }

// The order counts: the run is started by a touch, the camera moves on, progress is updated from
// there, and only then does the run end, which leaves the continue offer open.
void ScreensTest::DieAwayFromStart() {
    PressDot();
    core().SetPosCamera(10);
    generator().UpdateProgress();  // the block at 10 is now the current one
    core().GameOver();
}

// Sets the score directly and goes straight to the fade, so no continue offer comes between. The
// 0.3 s are enough for the game-over screen to open during the fade.
void ScreensTest::EndRunWithScore(int score) {
    core().user_score = score;
    gui().ShowFaderToGameOver();
    Seconds(0.3);
}

// Takes a pointer to a clip field, such as &SoundController::menu_click_clip, and reads the path
// from the live controller, so tests need not repeat file names. Fields that share one path are
// counted together.
int ScreensTest::Played(engine::AudioClip SoundController::*clip) const {
    const std::string& path = (engine::FindSingle<SoundController>()->*clip).path;
    return static_cast<int>(std::count_if(platform.playedSounds.begin(), platform.playedSounds.end(),
                                          [&](const engine::PlayedSound& s) { return s.clip == path; }));
}

int ScreensTest::InterstitialRequests() const {
    // Compares the whole recorded text, so only calls written exactly this way count.
    return static_cast<int>(std::count(adsRecord.calls.begin(), adsRecord.calls.end(), "InterstitialShow()"));
}

std::vector<std::string> ScreensTest::LogLines(engine::LogLevel level) const {
    return game_test::RecordedLines(level);
}

}  // namespace screens_test
