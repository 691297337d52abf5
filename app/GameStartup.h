#pragma once
// The game's own start-up: its command-line options, what it opens first, and the script that
// may drive the run.
#include <optional>
#include <string>

namespace CLI {
class App;
}
namespace engine {
class Engine;
}

namespace driftline {

struct GameOptions {
    std::string scene;   // resource path of the scene to open; empty: the game's scene
    bool adsSample = false;  // open the advertising sample screen instead
    std::string script;  // a script to run against the scene; empty: play
    bool daily = false;  // start on the daily track
    std::string day;     // the daily track's day, "YYYY-MM-DD"; empty: today's UTC date
    std::optional<bool> ghost;  // show or hide the best run's ghost this session; none: the setting
};

void AddGameOptions(CLI::App& app, GameOptions& options);

// Opens the first scene. Throws when it cannot be loaded.
void StartGame(engine::Engine& engine, const GameOptions& options);

// Runs the options' script; the program's exit status (0 when every line succeeded). Errors and
// failed expectations go to standard error, printed values to standard output.
int RunGameScript(engine::Engine& engine, const GameOptions& options);

}  // namespace driftline
