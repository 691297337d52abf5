#include "app/GameStartup.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/loop/Engine.h"

#include <CLI/CLI.hpp>

namespace driftline {
namespace {
constexpr const char* kGameScene = "scenes/game";
// Opened until the game's own scene exists, so there is always something to look at.
constexpr const char* kDemoScene = "scenes/demo";

std::string WithoutJsonExtension(std::string path) {
    if (path.size() > 5 && path.ends_with(".json")) path.resize(path.size() - 5);
    return path;
}
}  // namespace

void AddGameOptions(CLI::App& app, GameOptions& options) {
    app.add_option("--scene", options.scene,
                   "Resource path of the scene to open, e.g. scenes/demo (default: the game's scene)")
        ->type_name("PATH");
}

void StartGame(engine::Engine& engine, const GameOptions& options) {
    std::string scene = WithoutJsonExtension(options.scene);
    if (scene.empty()) scene = engine::Resources::Exists(kGameScene, ".json") ? kGameScene : kDemoScene;
    engine::Log::Info("opening scene {}", scene);
    engine.scene().Load(scene);
}

}  // namespace driftline
