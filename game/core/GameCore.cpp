#include "game/core/GameCore.h"
#include "game/core/PlayLinks.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Registry.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/ads/AnalyticsHook.h"
#include "game/ads/PelnarManager.h"
#include "game/core/GeneratorLevel.h"
#include "game/core/LevelBlock.h"
#include "game/core/SaveGameManager.h"
#include "game/core/User.h"
#include "game/effects/BackgroundEffect.h"
#include "game/effects/SoundController.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PlayGUI.h"

#include <algorithm>
#include <limits>
#include <string>


ENGINE_REGISTER(GameCore, "GameCore") {
    t.field("isTake", &GameCore::isTake);
    t.field("isGameLoaded", &GameCore::isGameLoaded);
    t.field("camera", &GameCore::camera);
    t.field("user_score", &GameCore::user_score);
    t.field("user_best_score", &GameCore::user_best_score);
    t.field("user_total_score", &GameCore::user_total_score);
    t.field("user_last_donate_level", &GameCore::user_last_donate_level);
    t.field("progress_open_block_from_game", &GameCore::progress_open_block_from_game);
    t.field("last_progress_open_block_from_game", &GameCore::last_progress_open_block_from_game);
    // These two are properties, not fields, so that writing them by name also runs the setter with
    // its save.
    t.property("progress_open_block", &GameCore::progress_open_block, &GameCore::set_progress_open_block);
    t.property("user_cristals", &GameCore::user_cristals, &GameCore::set_user_cristals);
    t.field("isContinueGame", &GameCore::isContinueGame);
    t.method("SetScore", &GameCore::SetScore);
    t.method("AddScore", &GameCore::AddScore);
    t.method("SetTouchUser", &GameCore::SetTouchUser);
    t.method("GameOver", &GameCore::GameOver);
    t.method("SetPosCamera", &GameCore::SetPosCamera);
    t.method("GetPosCamera", &GameCore::GetPosCamera);
}

namespace {
using play_links::Fire;
using play_links::PlayPanel;

BackgroundEffect* Background() { return engine::FindSingle<BackgroundEffect>(); }

// Counts loaded from a save may already stand at the largest number: they stay there.
int SaturatedIncrement(int value) { return value < std::numeric_limits<int>::max() ? value + 1 : value; }

}  // namespace

void GameCore::Awake() {
    engine::SetSingle(this);
    camera = engine::Camera::main();
    if (Pelnar::Ads::PelnarManager::Init()) Pelnar::Ads::AnalyticsHook::Init();
}

// A value of 130 is kept and passed to the save as 100. Without a save manager it changes in
// memory only.
void GameCore::set_progress_open_block(int value) {
    progress_open_block_ = std::clamp(value, 0, 100);
    if (SaveGameManager::s_SaveGameManager) SaveGameManager::s_SaveGameManager->SaveProgressOpenLevel(progress_open_block_);
}

void GameCore::set_user_cristals(int value) {
    user_cristals_ = value;
    if (SaveGameManager::s_SaveGameManager) SaveGameManager::s_SaveGameManager->SaveGold(user_cristals_);
}

void GameCore::Update() {
    if (IsWindowOpen()) return;
    // A finger lifted while a window froze play is no longer on the dot: the run pauses now.
    if (releaseMissed) {
        releaseMissed = false;
        // No window is open at this point, so the call reaches the pause instead of setting
        // releaseMissed again.
        if (isTake) SetTouchUser(nullptr);
    }
    // Empty before the first press and again after GameOver.
    if (!put_user) return;
    const float dt = engine::Time::deltaTime();

    timerUpdateProgress += dt;
    // Runs about once a second of unfrozen time, pauses included, since a paused run keeps
    // put_user.
    if (timerUpdateProgress >= 1.0f && isGameLoaded) {
        timerUpdateProgress = 0;
        GeneratorLevel::GetInstance().UpdateProgress();
    }
    if (isCameraMove) StepScroll(dt);
    // False can mean that FollowFinger has just ended the run; put_user is then empty and probing
    // would dereference it. A paused dot is not moved but is still probed.
    if (isTake && !FollowFinger()) return;
    ProbeAroundUser();
}

void GameCore::StepScroll(float dt) {
    if (GetPosCamera() < kAccelerationHeight) {
        // A continued run keeps the acceleration it had, even below this height; a new one starts
        // at the base speed.
        if (!isContinueGame) acceleration = 0;
    } else {
        // Ten seconds above the height add 0.1 to the speed.
        acceleration += dt * 0.01f;
    }
    engine::Transform& cam = camera->transform();
    cam.SetPosition(cam.position() + engine::Vector3(0, 1, 0) * dt * (acceleration + kBaseSpeed));

    tick_counter += 2 * dt;
    // The counter gains 2 a second, so a point falls about every half second, whatever the scroll
    // speed. With frames of 0.03 s it grows by 0.06 and passes 1 on the 17th, after 0.51 s. The
    // excess is dropped, and a long frame still gives one point.
    if (tick_counter > 1.0f) {
        tick_counter = 0;
        AddScore(true);
    }
}

bool GameCore::FollowFinger() {
    if (engine::Input::touchCount() == 0) return false;
    const engine::Vector2 screen = engine::Input::GetTouch(0).position;
    const engine::Vector3 finger = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const engine::Vector3 dot = put_user->position();
    // Once the dot follows, this difference is the finger's upward travel since the last followed
    // frame, camera scroll included. Only a jump upwards ends the run; sideways and downward ones
    // just move the dot.
    if (finger.y - dot.y >= kFingerLead) {
        GameOver();
        return false;
    }
    put_user->SetPosition({finger.x, finger.y, dot.z});
    return true;
}

void GameCore::ProbeAroundUser() {
    const engine::Vector3 at = put_user->position();
    const engine::Vector2 probes[] = {{at.x, at.y + kProbeDistance},
                                      {at.x + kProbeDistance, at.y},
                                      {at.x, at.y - kProbeDistance},
                                      {at.x - kProbeDistance, at.y}};
    // Nothing moves between the probes: the world is brought up to date once for all four.
    const engine::Physics2D::HoldStill still;
    for (const engine::Vector2& probe : probes) {
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast(probe, {0, 0}, 0, kProbeMask);
        if (!hit) continue;
        engine::GameObject& found = hit.collider->gameObject();
        if (found.tag == "cristal") {
            CollectCristal(found);
            return;
        }
        if (found.tag == "background") {
            GameOver();
            return;
        }
    }
}

void GameCore::CollectCristal(engine::GameObject& cristal) {
    if (!LevelBlock::KeepCollected(cristal)) gameObject().scene().Destroy(cristal);
    set_user_cristals(SaturatedIncrement(user_cristals()));
    ShowCristalsText();
    PlaySound(SoundController::CRISTAL);
    User* user = GeneratorLevel::GetInstance().GetUser();
    if (user && user->effect_expl_cristal) user->effect_expl_cristal->Play();
}

// Leaves user_total_score alone, so resetting a run's score does not touch the total.
void GameCore::SetScore(int _score, bool _isWidthGUI) {
    user_score = _score;
    if (_isWidthGUI) ShowScoreText();
}

void GameCore::AddScore(bool _isWidthGUI) {
    const int p = progress_pice_level;
    const int c = complexity_pice_open;
    user_score = SaturatedIncrement(user_score);
    user_total_score = SaturatedIncrement(user_total_score);
    progress_pice_level = p - 1;
    // The points left run down from c + 100 while the credited share rises towards kPieceShare.
    // With c = 0 and p = 51, 50 of 100 points are left, so half of kPieceShare is credited.
    progress_open_block_from_game = kPieceShare - (((p - 1) * 100 / (c + 100)) * kPieceShare / 100);
    if (p - 1 <= 0) {
        // The completed piece moves over whole; its share starts again so it is credited once.
        progress_pice_level = c + 110;
        // Each piece takes 10 points more than the last. From c = 0 the next has c = 10 and 110
        // points, which matches the c + 100 in the formula, so its share starts from nothing.
        complexity_pice_open = c + 10;
        last_progress_open_block_from_game += progress_open_block_from_game;
        progress_open_block_from_game = 0;
    }
    if (_isWidthGUI) ShowScoreText();
}

// A transform means a press on that dot, null a release.
void GameCore::SetTouchUser(engine::Ref<engine::Transform> _tr) {
    if (IsWindowOpen()) {
        // Only the release of a held dot is remembered; a press under a window is dropped.
        if (!_tr && isTake) releaseMissed = true;
        return;
    }
    // A dot dressed between runs (a skin chosen on the game-over screen) starts nothing.
    if (!isGameLoaded) return;
    releaseMissed = false;
    // A release keeps the old dot, which the paused run still needs.
    if (_tr) put_user = _tr;
    isTake = true;
    if (!isCameraMove) StartMoving();
    // Comes last so that a release leaves isTake and isCameraMove false, whatever the lines above
    // have set.
    if (!_tr) PauseMoving();
    PlaySound(SoundController::USER);
}

void GameCore::StartMoving() {
    isCameraMove = true;
    if (BackgroundEffect* bg = Background()) bg->ActiveMoveBg_Continue();
    GeneratorLevel& generator = GeneratorLevel::GetInstance();
    generator.ResetTriggers();
    PlayGUI* panel = PlayPanel();
    if (panel) {
        Fire(panel->left_panel_anim, "hide");
        Fire(panel->right_panel_anim, "hide");
    }
    if (User* user = generator.GetUser()) user->InitMove();
    if (panel) Fire(panel->center_panel_anim, "hide");
}

// Brings back the side panels only; the center panel hidden by StartMoving stays hidden here.
void GameCore::PauseMoving() {
    isTake = false;
    isCameraMove = false;
    if (BackgroundEffect* bg = Background()) bg->DeactiveMoveBg();
    if (PlayGUI* panel = PlayPanel()) {
        Fire(panel->left_panel_anim, "show");
        Fire(panel->right_panel_anim, "show");
        panel->Change_ad_game();
    }
    if (User* user = GeneratorLevel::GetInstance().GetUser()) user->InitPause();
}

void GameCore::GameOver() {
    // Only a run that a press started can end.
    if (!put_user) return;
    GeneratorLevel& generator = GeneratorLevel::GetInstance();
    // Needs the dot's position, so it comes before the dot is destroyed.
    generator.CalcRespawnPosition(put_user->position());
    if (GUIManager* gui = engine::FindSingle<GUIManager>()) {
        // Continuing is offered only past the start of the current level and while isContinueUse
        // is not set.
        if (generator.IsCurrentLevelStart() || generator.isContinueUse)
            gui->ShowFaderToGameOver();
        else
            gui->ShowContinue();
    }
    if (BackgroundEffect* bg = Background()) bg->DeactiveMoveBg();
    gameObject().scene().Destroy(put_user->gameObject());
    isGameLoaded = false;
    isTake = false;
    isCameraMove = false;
    releaseMissed = false;
    // The empty reference stops Update early and makes a second GameOver return at once.
    put_user.reset();
    // The unfinished piece starts over: with a complexity of 20 the count returns to 120. The
    // complexity and the pieces already credited stay.
    progress_pice_level = complexity_pice_open + 100;
    PlaySound(SoundController::EXPLOSION);
}

void GameCore::SetPosCamera(float _yPos) {
    engine::Transform& cam = camera->transform();
    cam.SetPosition({0, _yPos, cam.position().z});
    // Only a height of exactly 0 counts as a return to the start and resets the background too.
    if (_yPos == 0)
        if (BackgroundEffect* bg = Background()) bg->ToStartBg();
}

float GameCore::GetPosCamera() const { return camera->transform().position().y; }

// Without a GUIManager no window counts as open, so play goes on.
bool GameCore::IsWindowOpen() const {
    GUIManager* gui = engine::FindSingle<GUIManager>();
    return gui && gui->isGuiWindowOpen;
}

void GameCore::ShowScoreText() const {
    PlayGUI* panel = PlayPanel();
    if (panel && panel->gui_play_score) panel->gui_play_score->text = std::to_string(user_score) + " m";
}

// The setter does not refresh this text, so CollectCristal calls this after changing the count.
void GameCore::ShowCristalsText() const {
    PlayGUI* panel = PlayPanel();
    if (panel && panel->gui_play_scistals) panel->gui_play_scistals->text = std::to_string(user_cristals_);
}
