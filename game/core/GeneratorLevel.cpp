#include "game/core/GeneratorLevel.h"
#include "game/core/PlayLinks.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/LoadError.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/ContentCounts.h"
#include "game/core/DailyTrack.h"
#include "game/core/GameCore.h"
#include "game/core/LevelBlock.h"
#include "game/core/User.h"
#include "game/effects/ArrowAlphaEffect.h"
#include "game/effects/SoundController.h"
#include "game/screens/GUIManager.h"
#include "game/screens/GameOverGUI.h"
#include "game/screens/ItemSkin.h"
#include "game/screens/PlayGUI.h"

#include <algorithm>
#include <cmath>
#include <string>


ENGINE_REGISTER(GeneratorLevel, "GeneratorLevel") {
    t.field("current_user_skin", &GeneratorLevel::current_user_skin);
    t.field("UserInstantiate", &GeneratorLevel::UserInstantiate);
    t.field("CristalInstantiate", &GeneratorLevel::CristalInstantiate);
    t.field("isContinueUse", &GeneratorLevel::isContinueUse);
    t.method("LoadLevelsFromResources", &GeneratorLevel::LoadLevelsFromResources);
    t.method("InitGame", &GeneratorLevel::InitGame);
    t.method("UpdateProgress", &GeneratorLevel::UpdateProgress);
    t.method("CalcRespawnPosition", &GeneratorLevel::CalcRespawnPosition);
    t.method("IsCurrentLevelStart", &GeneratorLevel::IsCurrentLevelStart);
    t.method("RestartGame", &GeneratorLevel::RestartGame);
    t.method("ContinueGame", &GeneratorLevel::ContinueGame);
    t.method("ResetTriggers", &GeneratorLevel::ResetTriggers);
}

namespace {
using play_links::Fire;
using play_links::PlayPanel;

// Accepts an empty reference, as Fire does, so a panel without its animator is passed over.
void Clear(const engine::Ref<engine::Animator>& anim, const std::string& trigger) {
    if (anim) anim->ResetTrigger(trigger);
}

void Hide(LevelBlock& block) { block.gameObject().SetActive(false); }
void Show(LevelBlock& block) { block.gameObject().SetActive(true); }

}  // namespace

void GeneratorLevel::Awake() {
    engine::SetSingle(this);
    StartRoutine(WaitForLoadSaves(), "WaitForLoadSaves");
}

// Polls until SaveGameManager::LoadSaveSkins hands over the worn skin. The same Start that does so
// also fills user_last_donate_level, which sets how many blocks are loaded here. With nine base
// blocks and two unlocked, numbers 0 to 10 are tried.
engine::Routine GeneratorLevel::WaitForLoadSaves() {
    while (!current_user_skin) co_await engine::Wait{0.1f};
    LoadLevelsFromResources(0, GameCore::GetInstance().user_last_donate_level + content::kBaseBlocks);
    InitGame(0, RespawnPosition::CENTER, current_user_skin->id_skin);
    if (User* user = GetUser()) user->InitPause();
}

// Returns null for a number without a template, without logging it, and for a broken one, which is
// logged. The caller skips both, so the ids in the pool may have gaps.
LevelBlock* GeneratorLevel::GetLevelFromResources(int _index) {
    const engine::Template block{"LevelPrefabs/level_block_" + std::to_string(_index)};
    if (!block.Exists()) return nullptr;
    engine::GameObject* copy = nullptr;
    try {
        copy = &gameObject().scene().Instantiate(block);
    } catch (const engine::LoadError& e) {
        // One broken block file leaves that block out; the track still runs on the others.
        engine::Log::Error("Track block template \"{}\" cannot be loaded ({}); it is left out", block.path, e.what());
        return nullptr;
    }
    LevelBlock* level = copy->GetComponent<LevelBlock>();
    if (!level) {
        engine::Log::Error("Track block template \"{}\" has no LevelBlock; it is left out", block.path);
        // The copy is already in the scene, so it has to be destroyed or it would stay there
        // outside both lists.
        gameObject().scene().Destroy(*copy);
    }
    return level;
}

// The upper number is exclusive. A number passed a second time would put two blocks with the same
// id into the pool, while lookups stop at the first match.
void GeneratorLevel::LoadLevelsFromResources(int num_start_levels, int num_finish_levels) {
    for (int n = num_start_levels; n < num_finish_levels; ++n) {
        LevelBlock* block = GetLevelFromResources(n);
        if (!block) continue;
        block->id_block = n;
        listBufferLevelBlocks.emplace_back(block);
        Hide(*block);
        block->PrepareCristal();
    }
    engine::Log::Info("{}", listBufferLevelBlocks.size());
}

void GeneratorLevel::InitGame(int _idBlockStart, RespawnPosition _resp, const std::string& _user_skin) {
    ClearLevels();
    // A new run on the daily track draws its blocks from the day's seed afresh.
    if (_resp == RespawnPosition::CENTER)
        if (DailyTrack* daily = engine::FindSingle<DailyTrack>()) daily->StartTrack();
    if (LevelBlock* start = FindLevelBlock(_idBlockStart)) start->SetPosBlock(0);
    for (float height : {kBlockHeight, 2 * kBlockHeight})
        if (LevelBlock* block = GetRandomLevelBlock({id_prew_level})) block->SetPosBlock(height);
    // A continuation lays its block ahead once the block below is back (ContinueGame).
    if (_resp == RespawnPosition::CENTER && ViewNeedsBlockAhead()) PlaceOnTop();

    User* user = GetUser();
    if (user) user->InitUser(_user_skin, _resp);

    GameCore& core = GameCore::GetInstance();
    float cameraHeight = 0;
    if (_resp == RespawnPosition::CENTER) {
        core.SetScore(0, true);
        isContinueUse = false;
    } else {
        isContinueUse = true;
        cameraHeight = user ? user->GetPosUser().y : 0;
    }
    core.SetPosCamera(cameraHeight);
    core.isGameLoaded = true;
    number_level_complete = 0;
    number_current_block = _idBlockStart;
    // The new run has no current block until its own first progress step; the last run's would
    // decide its continue offer and where a continuation starts.
    current_level_block.reset();

    GUIManager* gui = engine::FindSingle<GUIManager>();
    if (GameOverGUI* gameover = gui ? gui->gui_gameover.get() : nullptr) {
        if (gameover->circle_finish) gameover->circle_finish->timeAtCurve = 0;
        if (gameover->circle_unlock) gameover->circle_unlock->timeAtCurve = 0;
    }
}

User* GeneratorLevel::GetUser() {
    // A dot already marked for destruction counts as gone, and a new one is made in its place.
    if (mc_User && !mc_User->gameObject().destroyPending()) return mc_User.get();
    if (UserInstantiate.empty()) return nullptr;
    engine::GameObject& dot = gameObject().scene().Instantiate(UserInstantiate);
    mc_User = dot.GetComponent<User>();
    return mc_User.get();
}

void GeneratorLevel::UpdateProgress() {
    const float cameraHeight = GameCore::GetInstance().GetPosCamera();
    LevelBlock* nearest = nullptr;
    float nearestDistance = 0;
    for (const auto& block : listInWorksLevelBlocks) {
        if (!block) continue;
        const float distance = std::abs(block->GetPosBlock() - cameraHeight);
        // On a tie the block listed earlier wins: with blocks at 0 and 10 and the camera at 5, the
        // one at 0 stays current until the camera moves higher.
        if (!nearest || distance < nearestDistance) {
            nearest = block.get();
            nearestDistance = distance;
        }
    }
    if (!nearest) return;
    current_level_block = nearest;
    UpdateTrackUpdate();
}

void GeneratorLevel::UpdateTrackUpdate() {
    if (current_level_block->id_block == number_current_block) return;
    id_prew_level = number_current_block;
    ++number_level_complete;
    number_current_block = current_level_block->id_block;
    if (number_level_complete != 2) return;
    number_level_complete = 1;
    if (!ViewNeedsBlockAhead()) {
        PlaceOnTop();
        RemoveLastBlockFromWork();
        return;
    }
    // The lowest block leaves first: the draw for the block ahead then picks from the pool that a
    // 9:16 screen draws that block from a step later, so the daily track is the same on both.
    RemoveLastBlockFromWork();
    PlaceOnTop();
    // A screen that grew taller during the run has no block ahead yet.
    if (BlocksAboveCurrent() < 2) PlaceOnTop();
}

bool GeneratorLevel::ViewNeedsBlockAhead() const {
    const engine::Camera* camera = engine::Camera::main();
    return camera && camera->viewHalfHeight() > camera->orthographicSize;
}

void GeneratorLevel::PlaceOnTop() {
    LevelBlock* highest = GetFirstBlockFromWork();
    const float top = highest ? highest->GetPosBlock() : 0;
    if (LevelBlock* block = GetRandomLevelBlock({})) block->SetPosBlock(top + kBlockHeight);
}

int GeneratorLevel::BlocksAboveCurrent() const {
    const float current = current_level_block ? current_level_block->GetPosBlock() : 0;
    int above = 0;
    for (const auto& block : listInWorksLevelBlocks)
        if (block && block->GetPosBlock() > current) ++above;
    return above;
}

void GeneratorLevel::CalcRespawnPosition(engine::Vector3 _destroy_pos) {
    if (!current_level_block) return;
    respawn_gameover = current_level_block->GetPosBlock() + 2.0f > _destroy_pos.y ? RespawnPosition::BOTTOM
                                                                                  : RespawnPosition::TOP;
}

bool GeneratorLevel::IsCurrentLevelStart() const {
    // Before a run's first progress step there is no current block, and the run counts as still
    // being on its start block.
    return !current_level_block || current_level_block->isStartBlock;
}

void GeneratorLevel::RestartGame() {
    GameCore::GetInstance().isContinueGame = false;
    // Old triggers are cleared before "show" is fired, so a "hide" still pending cannot act on the
    // panels as well.
    ResetTriggers();
    ShowSidePanels();
    if (PlayGUI* panel = PlayPanel()) Fire(panel->center_panel_anim, "show");
    if (User* user = GetUser()) user->InitPause();
    InitGame(0, RespawnPosition::CENTER, current_user_skin ? current_user_skin->id_skin : std::string());
    PlaySound(SoundController::MENU_SHOW);
}

void GeneratorLevel::ContinueGame() {
    GameCore::GetInstance().isContinueGame = true;
    ResetTriggers();
    ShowSidePanels();
    if (User* user = GetUser()) user->InitPause();
    const int endedOn = current_level_block ? current_level_block->id_block : 0;
    InitGame(endedOn, respawn_gameover, current_user_skin ? current_user_skin->id_skin : std::string());
    if (LevelBlock* below = FindLevelBlock(id_prew_level)) below->SetPosBlock(-kBlockHeight);
    if (ViewNeedsBlockAhead()) PlaceOnTop();
    PlaySound(SoundController::MENU_SHOW);
}

void GeneratorLevel::ResetTriggers() {
    PlayGUI* panel = PlayPanel();
    if (!panel) return;
    Clear(panel->left_panel_anim, "show");
    Clear(panel->right_panel_anim, "show");
    Clear(panel->left_panel_anim, "hide");
    Clear(panel->right_panel_anim, "hide");
}

void GeneratorLevel::ShowSidePanels() {
    PlayGUI* panel = PlayPanel();
    if (!panel) return;
    Fire(panel->left_panel_anim, "show");
    Fire(panel->right_panel_anim, "show");
    panel->Change_ad_game();
}

// Blocks keep their old heights in the pool; whoever takes one out must call SetPosBlock on it.
void GeneratorLevel::ClearLevels() {
    for (const auto& block : listInWorksLevelBlocks) {
        if (!block) continue;
        listBufferLevelBlocks.push_back(block);
        Hide(*block);
    }
    listInWorksLevelBlocks.clear();
}

void GeneratorLevel::MoveToTrack(std::size_t poolIndex) {
    // Copied rather than bound by reference, since the erase shifts the elements and would leave a
    // reference on the wrong block.
    const engine::Ref<LevelBlock> block = listBufferLevelBlocks[poolIndex];
    listBufferLevelBlocks.erase(listBufferLevelBlocks.begin() + static_cast<std::ptrdiff_t>(poolIndex));
    listInWorksLevelBlocks.push_back(block);
    Show(*block);
}

// Taking a block also shows it and moves it to the track, so a second search for the same id finds
// nothing until the block returns to the pool.
LevelBlock* GeneratorLevel::FindLevelBlock(int _id) {
    for (std::size_t i = 0; i < listBufferLevelBlocks.size(); ++i) {
        LevelBlock* block = listBufferLevelBlocks[i].get();
        if (!block || block->id_block != _id) continue;
        MoveToTrack(i);
        return block;
    }
    return nullptr;
}

LevelBlock* GeneratorLevel::GetRandomLevelBlock(const std::vector<int>& _ignore_ids) {
    if (listBufferLevelBlocks.empty()) return nullptr;
    for (int draw = 0; draw < kRandomDraws; ++draw) {
        const int index = TrackPoolIndex(listBufferLevelBlocks);
        if (index < 0) return nullptr;
        LevelBlock* block = listBufferLevelBlocks[static_cast<std::size_t>(index)].get();
        if (!block || block->isStartBlock ||
            std::find(_ignore_ids.begin(), _ignore_ids.end(), block->id_block) != _ignore_ids.end())
            continue;
        MoveToTrack(static_cast<std::size_t>(index));
        return block;
    }
    return nullptr;
}

// Returns the id of the block sent back to the pool, or -1 when the track is empty.
int GeneratorLevel::RemoveLastBlockFromWork() {
    LevelBlock* lowest = GetLastBlockFromWork();
    if (!lowest) return -1;
    const auto at = std::find(listInWorksLevelBlocks.begin(), listInWorksLevelBlocks.end(), engine::Ref<LevelBlock>(lowest));
    listInWorksLevelBlocks.erase(at);
    listBufferLevelBlocks.emplace_back(lowest);
    Hide(*lowest);
    return lowest->id_block;
}

LevelBlock* GeneratorLevel::GetFirstBlockFromWork() const {
    LevelBlock* highest = nullptr;
    for (const auto& block : listInWorksLevelBlocks)
        if (block && (!highest || block->GetPosBlock() > highest->GetPosBlock())) highest = block.get();
    return highest;
}

LevelBlock* GeneratorLevel::GetLastBlockFromWork() const {
    LevelBlock* lowest = nullptr;
    for (const auto& block : listInWorksLevelBlocks)
        if (block && (!lowest || block->GetPosBlock() < lowest->GetPosBlock())) lowest = block.get();
    return lowest;
}
