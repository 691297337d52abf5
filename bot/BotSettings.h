#pragma once
// How the bot plays: its eyes (grid, clearance), its finger (speed, the largest step up in one
// frame), its habits (crystals, continues) and where the game's screens and labels are.
#include "bot/HumanProfile.h"

#include <string>

namespace bot {

// Object paths of what the bot looks at and presses on the game's canvas.
struct ScreenPaths {
    std::string continueScreen = "Canvas/Continue";
    std::string continueButton = "Canvas/Continue/Btn";
    std::string continuePrice = "Canvas/Continue/Btn/Price";
    std::string declineButton = "Canvas/Continue/NoThanks";
    std::string gameOverScreen = "Canvas/GameOver";
    std::string progressBar = "Canvas/GameOver/Progress/Mask";
    std::string restartButton = "Canvas/GameOver/Restart";
    std::string cristalsLabel = "Canvas/PlayPanel/Cristals/Count";
    std::string scoreLabel = "Canvas/PlayPanel/Score";
    std::string fader = "Canvas/Fader";
};

// Object paths of the skin store and of the play panel's button that opens it. Skin k's entry is
// `skinPrefix` followed by k, its buy button `buyButton` below it and the price `price` below that.
struct StorePaths {
    std::string openButton = "Canvas/PlayPanel/RightPanel/StoreButton";
    std::string screen = "Canvas/Store";
    std::string cristalsLabel = "Canvas/PlayPanel/Cristals/Count";
    std::string skinPrefix = "Canvas/Store/Skins/Skin_";
    std::string buyButton = "Buy";
    std::string price = "Price";
    std::string closeButton = "Canvas/Store/Close";
};

struct BotSettings {
    float cellSize = 0.1f;         // world units per grid cell
    float clearance = 0.3f;        // kept from every wall: about the dot's drawn radius
    float tightClearance = 0.15f;  // tried when no path keeps the full clearance
    float fingerSpeed = 9.0f;      // world units a second: a quick finger, not a jump
    float maxStepUp = 0.5f;        // per frame; a whole unit ahead of the dot ends the run
    float aheadOfCamera = 2.5f;    // the dot climbs no higher above the view's centre than this
    int replanEvery = 4;           // frames between two searches
    bool takeCristals = true;
    bool takeContinue = true;      // continue a run when the crystals pay for it
    bool shops = false;            // between runs, buy and wear a skin when the crystals pay for one
    // Soak runs: after this long on the dot the bot steers into a wall (0: every run is played
    // to its end), so that many runs cycle through the screens in little time.
    float playSeconds = 0;
    int fullRunEvery = 0;          // with playSeconds: run 1 and every Nth after it are played to their end
    HumanProfile human;            // a player's limits on the pilot; `perfect` has none
    ScreenPaths screens;
    StorePaths store;
};

}  // namespace bot
