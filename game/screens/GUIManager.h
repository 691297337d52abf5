#pragma once
// The screen manager: screen mode, the full-screen fader, the way from a run's end through the
// continue offer and the game-over screen to the next run, the interstitial cadence, and the
// store and settings windows that freeze play while open.
#include "engine/loop/Engine.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/screens/UiTypes.h"

#include <functional>
#include <vector>

class ContinueGUI;
class GameOverGUI;
class PlayGUI;
class SettingGUI;
class StoreGUI;

class GUIManager : public engine::Component {
public:
    enum class GameMode { NONE = 0, GAMEOVER = 1, CONTINUE = 2, MENU = 3 };

    GameMode game_mode = GameMode::NONE;
    engine::Ref<engine::CanvasGroup> globalFader;
    engine::Ref<ContinueGUI> gui_continue;
    engine::Ref<PlayGUI> gui_playgame;
    engine::Ref<StoreGUI> gui_store;
    engine::Ref<SettingGUI> gui_setting;
    engine::Ref<GameOverGUI> gui_gameover;
    bool isGuiWindowOpen = false;
    std::vector<std::function<void(int)>> actionFaderFinish;
    bool isFadeActive = true;
    int fadeDir = -1;
    bool isAdFinish = false;
    int contAds = 0;

    static GUIManager& GetInstance() { return engine::Single<GUIManager>(); }

    void ShowContinue();
    void ShowFaderToGameOver();
    void ContinueGame();
    void RestartGame();
    void CloseMenuPanels();
    void OpenShop();
    void CloseShop();
    void OpenSettings();
    void CloseSettings();
    void Fade(int _toDir);
    void ToGameOwer();
    void ShowAdsAfterDelay();

    void Awake() override;
    void Update() override;

private:
    void FaderFinishToGameOver(int _toDir);
};

template <>
inline std::vector<std::string_view> engine::EnumNames<GUIManager::GameMode>() {
    return {"NONE", "GAMEOVER", "CONTINUE", "MENU"};
}
