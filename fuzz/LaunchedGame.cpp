/*
 * Brings the game up once and hands out its live singletons and store. The accessors look these up
 * on each call and rely on the constructor having loaded the scene, which Game() ensures.
 */
#include "fuzz/LaunchedGame.h"

#include "engine/core/Log.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/store/StoreService.h"
#include "fuzz/FuzzCheck.h"
#include "game/core/GameCore.h"
#include "game/core/GeneratorLevel.h"
#include "game/core/SaveGameManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/StoreGUI.h"

namespace fuzz {

LaunchedGame::LaunchedGame() {
    engine::LoadSceneFile(engine.scene(), "scenes/game");
    // Stops once the core reports itself loaded; the cap of 64 turns an endless wait into an abort
    // below.
    for (int frame = 0; frame < 64 && !core().isGameLoaded; ++frame) engine.RunFrames(1);
    FUZZ_CHECK(core().isGameLoaded, "the game scene laid out no first run");
}

engine::Store& LaunchedGame::store() { return engine.Get<engine::StoreService>().store(); }
GameCore& LaunchedGame::core() const { return GameCore::GetInstance(); }
GeneratorLevel& LaunchedGame::generator() const { return GeneratorLevel::GetInstance(); }
SaveGameManager& LaunchedGame::saves() const { return *SaveGameManager::s_SaveGameManager; }
StoreGUI& LaunchedGame::shop() const { return *GUIManager::GetInstance().gui_store; }

LaunchedGame& Game() {
    static LaunchedGame* game = [] {
        // Comes before construction, so loading the scene is quiet too.
        engine::Log::SetConsoleEnabled(false);
        return new LaunchedGame;  // kept to the end of the process, like the game's own scene
    }();
    return *game;
}

}  // namespace fuzz
