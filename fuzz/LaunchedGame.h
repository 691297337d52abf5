#pragma once
// The game's own scene in a headless engine with a store in memory, loaded once per fuzz process
// and stepped until its first run is laid out, for the targets that feed the game's components.
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/store/Store.h"

class GameCore;
class GeneratorLevel;
class SaveGameManager;
class StoreGUI;

namespace fuzz {

class LaunchedGame {
public:
    LaunchedGame();

    engine::Store& store();
    GameCore& core() const;
    GeneratorLevel& generator() const;
    SaveGameManager& saves() const;
    StoreGUI& shop() const;
    // Destroys what the last input marked for destruction, as the end of a frame would: no frame
    // runs between inputs, and a wearing skin's old trail would otherwise pile up.
    void FlushDestroyed() { engine.scene().FlushDestroyed(); }

    engine::HeadlessPlatform platform{1.0f / 64.0f};
    engine::Engine engine{platform};

private:
    engine::EngineScope scope_{engine};
};

// The one launched game of this process (made on first use; the log's console is quiet).
LaunchedGame& Game();

}  // namespace fuzz
