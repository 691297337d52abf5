#include "game/screens/GameOverGUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ContentCounts.h"
#include "game/core/GameCore.h"
#include "game/core/GeneratorLevel.h"
#include "game/core/SaveGameManager.h"
#include "game/effects/ArrowAlphaEffect.h"
#include "game/effects/SoundController.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PlayGUI.h"

#include <string>

namespace {
constexpr int kFullProgress = 100;
constexpr float kBarGrowthPerSecond = 0.5f;
constexpr float kFadedPictureAlpha = 0.3f;
constexpr float kPictureFadePerSecond = 2.0f;
// Marker height in the bar's layout units: 2.2 per point of progress, offset by a quarter.
float MarkerHeight(float maskFill) { return (100.0f - (maskFill * 100.0f - 25.0f)) * 220.0f / 100.0f; }
}  // namespace

bool GameOverGUI::AllBlocksUnlocked() const {
    return GameCore::GetInstance().user_last_donate_level >= static_cast<int>(listTracs.size());
}

int GameOverGUI::GetActualPrice() const {
    const int p = GameCore::GetInstance().progress_open_block();
    // Below 76 the price is 5; above, integer division lowers it in steps. At 80: (8000 - 7500) /
    // 25 = 20, then (100 - 20) / 20 = 4. At 90 it is 2, and from 96 on 0.
    if (p < 76) return 5;
    return (100 - (100 * p - 7500) / 25) / 20;
}

void GameOverGUI::InitParams() {
    GameCore& core = GameCore::GetInstance();
    best_score_txt->text = std::to_string(core.user_best_score) + " m";
    total_score_txt->text = std::to_string(core.user_total_score) + " m";

    if (AllBlocksUnlocked()) {
        core.set_progress_open_block(kFullProgress);
        core.progress_open_block_from_game = 0;
        core.last_progress_open_block_from_game = 0;
        // Nothing is left to buy. (Assigning the literal "0" trips a false -Wrestrict in g++ 12 at -O3.)
        cristal_price_txt->text = std::to_string(0);
        maska_tr->SetFillAmount(1.0f);
        line_tr->gameObject().SetActive(false);
        new_segment_txt->SetActive(false);
        finish_levels_txt->SetActive(true);
        ShowUnlockedCard(static_cast<int>(listTracs.size()) - 1);
        return;
    }

    const int before = core.progress_open_block();
    maska_tr->SetFillAmount(static_cast<float>(kFullProgress - before) / 100.0f);
    const bool pending = core.progress_open_block_from_game != 0 || core.last_progress_open_block_from_game != 0;
    core.set_progress_open_block(before + core.progress_open_block_from_game + core.last_progress_open_block_from_game);
    // A full bar whose unlock was cut short (the screen closed, the game quit) unlocks now: at
    // 100 no purchase is taken, so nothing else would ever unlock it.
    const bool unlockDue = core.progress_open_block() == kFullProgress;
    core.progress_open_block_from_game = 0;
    core.last_progress_open_block_from_game = 0;
    cristal_price_txt->text = std::to_string(GetActualPrice());

    engine::Transform& marker = line_tr->gameObject().transform();
    marker.localPosition.y = MarkerHeight(maska_tr->fillAmount());

    // A negative count (a damaged save) has no picture: the view keeps the one it has.
    if (core.user_last_donate_level >= 0) {
        next_level_view->color = engine::Color{1, 1, 1, 1};
        next_level_view->sprite = listTracs[static_cast<std::size_t>(core.user_last_donate_level)];
    } else {
        engine::Log::Error("GameOverGUI: the count of unlocked blocks is {}; no picture of the next block",
                           core.user_last_donate_level);
    }
    // The notice of the last unlock stays up only until the screen opens again.
    new_segment_txt->SetActive(false);
    ShowLockedCard();

    if (pending || unlockDue) Invoke("WaitForAnim", 1.0f);
}

void GameOverGUI::WaitForAnim() { StartRoutine(AnimateOpenBlock(), "AnimateOpenBlock"); }

engine::Routine GameOverGUI::AnimateOpenBlock() {
    GameCore& core = GameCore::GetInstance();
    const float target = static_cast<float>(core.progress_open_block()) / 100.0f;
    while (maska_tr->fillAmount() > 1.0f - target) {
        maska_tr->SetFillAmount(maska_tr->fillAmount() - engine::Time::deltaTime() * kBarGrowthPerSecond);
        co_await engine::NextFrame{};
    }
    if (core.progress_open_block() == kFullProgress) {
        const int unlocked = core.user_last_donate_level;
        {
            // The spent progress and the unlocked block land in one commit: a kill between two
            // separate writes would empty the bar without unlocking the block.
            const engine::Store::Group unlock{engine::Prefs::Get()};
            core.set_progress_open_block(0);
            core.user_last_donate_level = unlocked + 1;
            SaveGameManager::s_SaveGameManager->SaveOpenLevel(core.user_last_donate_level);
        }
        GeneratorLevel::GetInstance().LoadLevelsFromResources(unlocked + content::kBaseBlocks, unlocked + content::kBaseBlocks + 1);
        cristal_price_txt->text = std::to_string(GetActualPrice());
        new_segment_txt->SetActive(true);
        ShowUnlockedCard(unlocked);
        PlaySound(SoundController::OPEN_BLOCK);
        StartRoutine(AnimateToAlpha(), "AnimateToAlpha");
    } else {
        new_segment_txt->SetActive(false);
    }
    if (maska_tr->fillAmount() > 0.0f) InitParams();
}

engine::Routine GameOverGUI::AnimateToAlpha() {
    // From 1 to 0.3 at 2 per second takes about 0.35 s. The picture stays faded until InitParams
    // sets it opaque.
    while (next_level_view->color.a > kFadedPictureAlpha) {
        next_level_view->color = engine::Color{1, 1, 1, next_level_view->color.a - engine::Time::deltaTime() * kPictureFadePerSecond};
        co_await engine::NextFrame{};
    }
}

void GameOverGUI::ShowUnlockedCard(int unlockedIndex) {
    if (unlocked_view && unlockedIndex >= 0 && unlockedIndex < static_cast<int>(listTracs.size())) {
        unlocked_view->sprite = listTracs[static_cast<std::size_t>(unlockedIndex)];
        unlocked_view->gameObject().SetActive(true);
    }
    if (lock_open) lock_open->SetActive(true);
    if (circle_unlock) circle_unlock->gameObject().SetActive(false);
}

void GameOverGUI::ShowLockedCard() {
    if (unlocked_view) unlocked_view->gameObject().SetActive(false);
    if (lock_open) lock_open->SetActive(false);
    if (circle_unlock) circle_unlock->gameObject().SetActive(true);
}

void GameOverGUI::MapOpenCristal() {
    GameCore& core = GameCore::GetInstance();
    if (core.progress_open_block() == kFullProgress || AllBlocksUnlocked()) return;
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    if (now - lasctClickTimer < kClickInterval) return;
    const int price = GetActualPrice();
    if (core.user_cristals() < price) return;
    if (core.progress_open_block() == 0) {
        maska_tr->SetFillAmount(1.0f);
        ShowLockedCard();
    }
    core.set_user_cristals(core.user_cristals() - price);
    core.set_progress_open_block(core.progress_open_block() + kProgressPerPurchase);
    GUIManager::GetInstance().gui_playgame->gui_play_scistals->text = std::to_string(core.user_cristals());
    StartRoutine(AnimateOpenBlock(), "AnimateOpenBlock");
    lasctClickTimer = now;
}

void GameOverGUI::MapOpenVideo() {
    // No rewarded video is offered from this screen.
}

void GameOverGUI::MapOpenVideoRecive() {
    GameCore& core = GameCore::GetInstance();
    if (core.progress_open_block() == kFullProgress || AllBlocksUnlocked()) return;
    // Gives the same 25 points as a purchase, without a price or a click interval.
    core.set_progress_open_block(core.progress_open_block() + kProgressPerPurchase);
    StartRoutine(AnimateOpenBlock(), "AnimateOpenBlock");
}

ENGINE_REGISTER(GameOverGUI, "GameOverGUI") {
    t.field("anim", &GameOverGUI::anim);
    t.field("best_score_txt", &GameOverGUI::best_score_txt);
    t.field("total_score_txt", &GameOverGUI::total_score_txt);
    t.field("cristal_price_txt", &GameOverGUI::cristal_price_txt);
    t.field("new_segment_txt", &GameOverGUI::new_segment_txt);
    t.field("finish_levels_txt", &GameOverGUI::finish_levels_txt);
    t.field("circle_finish", &GameOverGUI::circle_finish);
    t.field("circle_unlock", &GameOverGUI::circle_unlock);
    t.field("line_tr", &GameOverGUI::line_tr);
    t.field("maska_tr", &GameOverGUI::maska_tr);
    t.field("next_level_view", &GameOverGUI::next_level_view);
    t.field("listTracs", &GameOverGUI::listTracs);
    t.field("lasctClickTimer", &GameOverGUI::lasctClickTimer);
    t.field("unlocked_view", &GameOverGUI::unlocked_view);
    t.field("lock_open", &GameOverGUI::lock_open);
    t.method("InitParams", &GameOverGUI::InitParams);
    t.method("WaitForAnim", &GameOverGUI::WaitForAnim);
    t.method("MapOpenCristal", &GameOverGUI::MapOpenCristal);
    t.method("MapOpenVideo", &GameOverGUI::MapOpenVideo);
    t.method("MapOpenVideoRecive", &GameOverGUI::MapOpenVideoRecive);
}
