/*
 * Runs the game's real scene on a headless platform and lets a test act as the player. Launch
 * loads the scene and steps frames until a run can be played; presses and moves are then given as
 * world points, turned into screen points and handed to the engine's input, which the game reads
 * on a later frame. The getters look their objects up at each call instead of keeping pointers, so
 * they follow a replaced dot or a reloaded scene, but most need the scene to be loaded first.
 */
#include "core_fixture.h"
#include "recorded_log.h"

#include "engine/scene/ObjectLoader.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Text.h"
#include "game/effects/SoundController.h"
#include "game/screens/PlayGUI.h"
#include "game/screens/StoreGUI.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace core_test {

namespace {
// Gives null for a type without a case here, which Played turns into a count of 0.
const engine::AudioClip* ClipOf(const SoundController& sound, int type) {
    switch (type) {
        case SoundController::EXPLOSION: return &sound.explosion_clip;
        case SoundController::MENU_CLICK: return &sound.menu_click_clip;
        case SoundController::GAMEOVER: return &sound.gameover_clip;
        case SoundController::MENU_SHOW: return &sound.menu_show_clip;
        case SoundController::CRISTAL: return &sound.cristal_up_clip;
        case SoundController::USER: return &sound.user_clip;
        case SoundController::SKIN_SELECT: return &sound.skin_select_clip;
        case SoundController::OPEN_BLOCK: return &sound.open_block_clip;
        default: return nullptr;
    }
}
}  // namespace

CoreGame::CoreGame(const std::filesystem::path& dataDirectory) {
    if (!dataDirectory.empty()) engine.SetDataDirectory(dataDirectory);
    engine::Log::StartRecording();
    // The recorder is shared by the whole process, so lines left by an earlier test are dropped
    // before this game logs anything.
    engine::Log::ClearRecorded();
}

CoreGame::~CoreGame() {
    engine::Log::StopRecording();
}

void CoreGame::Load() { engine::LoadSceneFile(engine.scene(), "scenes/game"); }

void CoreGame::Launch() {
    Load();
    // The fader clears over the first run; presses reach the dot once it is clear.
    for (int frame = 0; frame < 64 && (!core().isGameLoaded || gui().isFadeActive); ++frame) Frames(1);
    // A failed ASSERT returns from Launch alone; the caller runs on unless it checks for the
    // failure itself.
    ASSERT_TRUE(core().isGameLoaded) << "the first run was not laid out";
    ASSERT_FALSE(gui().isFadeActive) << "the fader did not clear";
}

GameCore& CoreGame::core() const { return *engine::FindSingle<GameCore>(); }
GeneratorLevel& CoreGame::generator() const { return *engine::FindSingle<GeneratorLevel>(); }
SaveGameManager& CoreGame::saves() const { return *SaveGameManager::s_SaveGameManager; }
GUIManager& CoreGame::gui() const { return *engine::FindSingle<GUIManager>(); }
engine::Store& CoreGame::store() { return engine.Get<engine::StoreService>().store(); }

User* CoreGame::dot() const {
    // A dot being destroyed can still be found in the scene, so it is skipped; right after a run
    // ends this gives null.
    for (User* user : engine.scene().FindObjectsOfType<User>())
        if (!user->gameObject().destroyPending()) return user;
    return nullptr;
}

// An index outside the list, a negative one included, makes at() throw.
ItemSkin& CoreGame::skin(int index) const { return *gui().gui_store->listSkins.at(static_cast<std::size_t>(index)); }

engine::Animator& CoreGame::panel(const std::string& name) const {
    PlayGUI& play = *gui().gui_playgame;
    if (name == "Left") return *play.left_panel_anim;
    if (name == "Right") return *play.right_panel_anim;
    if (name == "Top") return *play.top_panel_anim;
    return *play.center_panel_anim;
}

std::string CoreGame::ScoreText() const { return gui().gui_playgame->gui_play_score->text; }
std::string CoreGame::CristalsText() const { return gui().gui_playgame->gui_play_scistals->text; }

std::vector<LevelBlock*> CoreGame::Track() const {
    std::vector<LevelBlock*> track = engine.scene().FindObjectsOfType<LevelBlock>();
    // Sorted by position, so that the result does not depend on the order in which the scene finds
    // the blocks.
    std::sort(track.begin(), track.end(), [](LevelBlock* a, LevelBlock* b) { return a->GetPosBlock() < b->GetPosBlock(); });
    return track;
}

std::vector<LevelBlock*> CoreGame::Pool() const {
    std::vector<LevelBlock*> pool;
    for (LevelBlock* block : engine.scene().FindObjectsOfType<LevelBlock>(true))
        if (!block->gameObject().activeSelf()) pool.push_back(block);
    return pool;
}

void CoreGame::RemoveWalls() const {
    // Inactive blocks are included, so a pooled block laid out later has no walls either.
    for (LevelBlock* block : engine.scene().FindObjectsOfType<LevelBlock>(true))
        if (engine::GameObject* walls = block->gameObject().Find("Walls")) walls->SetActive(false);
}

engine::Vector2 CoreGame::ScreenOf(engine::Vector3 world, float cameraRise) const {
    // Once the camera has climbed, the same screen point shows a world point higher by the climb.
    // Taking the climb off first cancels this: to hit y = 1 after a climb of 0.03125, the point y
    // = 0.96875 is converted with the camera where it is now.
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world - engine::Vector3(0, cameraRise, 0));
    return {screen.x, screen.y};
}

// No climb is allowed for, so this fits a press made while the camera stands still.
void CoreGame::PressAt(engine::Vector3 world) { engine::Input::Press(ScreenOf(world, 0)); }
void CoreGame::PressDot() { PressAt(dot()->GetPosUser()); }
void CoreGame::MoveTo(engine::Vector3 world, float cameraRise) { engine::Input::Move(ScreenOf(world, cameraRise)); }
void CoreGame::Release() { engine::Input::Release(); }

std::vector<std::string> CoreGame::Sounds() const {
    std::vector<std::string> clips;
    for (const auto& sound : platform.playedSounds) clips.push_back(sound.clip);
    return clips;
}

int CoreGame::Played(int singleType) const {
    const engine::AudioClip* clip = ClipOf(*engine::FindSingle<SoundController>(), singleType);
    if (!clip) return 0;
    const std::vector<std::string> clips = Sounds();
    // Sounds are matched by clip path, so two events sharing one clip would be counted together.
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip->path));
}

std::vector<std::string> CoreGame::Logged(engine::LogLevel level) const {
    return game_test::RecordedLines(level);
}

}  // namespace core_test
