#include "game/screens/GUIManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsFacade.h"
#include "game/core/GameCore.h"
#include "game/core/GeneratorLevel.h"
#include "game/core/SaveGameManager.h"
#include "game/effects/SoundController.h"
#include "game/screens/ContinueGUI.h"
#include "game/screens/GameOverGUI.h"
#include "game/screens/PlayGUI.h"
#include "game/screens/ScreenOpening.h"
#include "game/screens/SettingGUI.h"
#include "game/screens/StoreGUI.h"

#include <algorithm>
#include <string>


namespace {
constexpr float kFadeSpeed = 4.0f;  // a whole fade takes a quarter of a second
constexpr int kInterstitialEvery = 2;
constexpr int kInterstitialMinScore = 10;
}  // namespace

void GUIManager::Awake() {
    engine::SetSingle(this);
    // Subscribed once here; each completed fade calls it, and the callback itself picks out the
    // direction it cares about.
    actionFaderFinish.push_back([this](int dir) { FaderFinishToGameOver(dir); });
}

void GUIManager::Update() {
    if (!isFadeActive) return;
    // The clamp yields exactly 0 or 1 at the ends, which is why the comparison below can be exact.
    // With a frame of 0.1 s a fade from 0 goes 0.4, 0.8, 1 and completes on the third update.
    engine::CanvasGroup& fader = *globalFader;
    fader.alpha = std::clamp(fader.alpha + engine::Time::deltaTime() * kFadeSpeed * static_cast<float>(fadeDir), 0.0f,
                             1.0f);
    if (fader.alpha != 0.0f && fader.alpha != 1.0f) return;
    // Lowered before the callbacks run; lowered after them, it would cancel a fade that a callback
    // has just started.
    isFadeActive = false;
    // Callbacks may start a new fade or subscribe others: each hears the direction that completed.
    const int completed = fadeDir;
    for (std::size_t i = 0; i < actionFaderFinish.size(); ++i) {
        // Copied, because a callback that subscribes another can make the vector reallocate and
        // destroy the function being run. The index loop stays valid for the same reason.
        const auto callback = actionFaderFinish[i];
        callback(completed);
    }
}

void GUIManager::Fade(int _toDir) {
    // Alpha is left as it is, so a fade reversed halfway continues from there without a jump.
    isFadeActive = true;
    fadeDir = _toDir;
}

void GUIManager::ShowFaderToGameOver() { Fade(+1); }

void GUIManager::FaderFinishToGameOver(int _toDir) {
    if (_toDir == -1) return;
    // Opens the way for one pass through ToGameOwer, which raises the flag again.
    isAdFinish = false;
    ShowAdsAfterDelay();
}

void GUIManager::ShowAdsAfterDelay() {
    ++contAds;
    // The count is reset only when both conditions hold. Runs scoring 12, 5 and 14 give counts 1,
    // 2 and 3: the second fails on score and keeps its count, so the third requests the ad.
    if (contAds >= kInterstitialEvery && GameCore::GetInstance().user_score >= kInterstitialMinScore) {
        contAds = 0;
        // A scene without the ads facade still reaches its game-over screen.
        if (auto* ads = engine::FindSingle<Pelnar::Ads::AdsFacade>())
            ads->ShowInterstitialAd();
        else
            engine::Log::Error("GUIManager: no AdsFacade in the scene, no interstitial requested");
    }
    ToGameOwer();
}

void GUIManager::ToGameOwer() {
    if (isAdFinish) return;
    Fade(-1);
    isAdFinish = true;

    GameOverGUI& gameover = *gui_gameover;
    screens::OpenScreen(gameover.gameObject(), gameover.anim.get());
    gameover.InitParams();
    game_mode = GameMode::GAMEOVER;

    GameCore& core = GameCore::GetInstance();
    gui_playgame->PrepareRatingRequest(core.user_best_score > 0 && core.user_score > core.user_best_score);
    engine::Animator& top = *gui_playgame->top_panel_anim;
    top.ResetTrigger("show");
    top.ResetTrigger("hide");
    top.SetTrigger("show");

    if (core.user_score > core.user_best_score) core.user_best_score = core.user_score;
    SaveGameManager::s_SaveGameManager->SaveScore(core.user_best_score);
    SaveGameManager::s_SaveGameManager->SaveTotalScore(core.user_total_score);
    gameover.best_score_txt->text = std::to_string(core.user_best_score) + " m";
    gameover.total_score_txt->text = std::to_string(core.user_total_score) + " m";

    PlaySound(SoundController::GAMEOVER);
}

void GUIManager::ShowContinue() {
    ContinueGUI& offer = *gui_continue;
    screens::OpenScreen(offer.gameObject(), offer.anim.get());
    // The argument false selects the offer that can be paid with crystals; for true, ActionBtn
    // returns at once.
    offer.InitContinue(false);
    game_mode = GameMode::CONTINUE;
}

void GUIManager::ContinueGame() {
    game_mode = GameMode::MENU;
    gui_continue->anim->SetTrigger("hide");
    GeneratorLevel::GetInstance().ContinueGame();
}

void GUIManager::RestartGame() {
    // The game-over screen stays pressable while it plays "hide": a second press of its restart
    // button finds the new run already laid out and leaves it alone.
    if (game_mode == GameMode::MENU) return;
    engine::Animator& top = *gui_playgame->top_panel_anim;
    top.ResetTrigger("show");
    top.ResetTrigger("hide");
    gui_gameover->anim->SetTrigger("hide");
    top.SetTrigger("hide");
    game_mode = GameMode::MENU;
    GeneratorLevel::GetInstance().RestartGame();
}

void GUIManager::CloseMenuPanels() {
    gui_gameover->gameObject().SetActive(false);
    gui_continue->gameObject().SetActive(false);
    // An offer closed this way was not answered. The fade takes the run on to its game-over
    // screen, as closing the offer does.
    if (game_mode == GameMode::CONTINUE) Fade(+1);
}

void GUIManager::OpenShop() {
    engine::GameObject& store = gui_store->gameObject();
    if (isGuiWindowOpen && !store.activeSelf()) return;  // the settings window is open
    if (gui_setting->gameObject().activeSelf()) return;  // also while it plays "hide"
    if (GameCore::GetInstance().isTake) return;
    // An open store is only refreshed; a closed or closing one opens from its "show".
    if (!isGuiWindowOpen) screens::OpenScreen(store, gui_store->anim.get());
    isGuiWindowOpen = true;
    gui_store->InitTab();
}

void GUIManager::CloseShop() {
    // The flag drops when "hide" starts, not when it ends, so settings may open while the store is
    // still closing. OpenShop is stricter and also waits until the settings object is inactive.
    isGuiWindowOpen = false;
    gui_store->anim->SetTrigger("hide");
}

void GUIManager::OpenSettings() {
    if (isGuiWindowOpen) return;
    isGuiWindowOpen = true;
    screens::OpenScreen(gui_setting->gameObject(), gui_setting->anim.get());
}

void GUIManager::CloseSettings() {
    isGuiWindowOpen = false;
    gui_setting->anim->SetTrigger("hide");
}

ENGINE_REGISTER(GUIManager, "GUIManager") {
    t.field("game_mode", &GUIManager::game_mode);
    t.field("globalFader", &GUIManager::globalFader);
    t.field("gui_continue", &GUIManager::gui_continue);
    t.field("gui_playgame", &GUIManager::gui_playgame);
    t.field("gui_store", &GUIManager::gui_store);
    t.field("gui_setting", &GUIManager::gui_setting);
    t.field("gui_gameover", &GUIManager::gui_gameover);
    t.field("isGuiWindowOpen", &GUIManager::isGuiWindowOpen);
    t.field("isFadeActive", &GUIManager::isFadeActive);
    t.field("fadeDir", &GUIManager::fadeDir);
    t.field("isAdFinish", &GUIManager::isAdFinish);
    t.field("contAds", &GUIManager::contAds);
    t.method("ShowContinue", &GUIManager::ShowContinue);
    t.method("ShowFaderToGameOver", &GUIManager::ShowFaderToGameOver);
    t.method("ContinueGame", &GUIManager::ContinueGame);
    t.method("RestartGame", &GUIManager::RestartGame);
    t.method("CloseMenuPanels", &GUIManager::CloseMenuPanels);
    t.method("OpenShop", &GUIManager::OpenShop);
    t.method("CloseShop", &GUIManager::CloseShop);
    t.method("OpenSettings", &GUIManager::OpenSettings);
    t.method("CloseSettings", &GUIManager::CloseSettings);
    t.method("Fade", &GUIManager::Fade);
    t.method("ToGameOwer", &GUIManager::ToGameOwer);
    t.method("ShowAdsAfterDelay", &GUIManager::ShowAdsAfterDelay);
}
