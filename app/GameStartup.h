#pragma once
// The game's own start-up: its command-line options and what it opens first. Options the game
// adds later (a script to drive the run, the advertising sample screen) belong here too.
#include <string>

namespace CLI {
class App;
}
namespace engine {
class Engine;
}

namespace driftline {

struct GameOptions {
    std::string scene;  // resource path of the scene to open; empty: the game's scene
};

void AddGameOptions(CLI::App& app, GameOptions& options);

// Opens the first scene. Throws when it cannot be loaded.
void StartGame(engine::Engine& engine, const GameOptions& options);

}  // namespace driftline
