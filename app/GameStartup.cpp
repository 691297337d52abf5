#include "app/GameStartup.h"

#include "engine/core/Log.h"
#include "engine/data/BoundedRead.h"
#include "engine/data/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/script/ScriptRunner.h"
#include "game/core/DailyTrack.h"
#include "game/core/LaunchChoices.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

namespace driftline {
namespace {
constexpr const char* kGameScene = "scenes/game";
// Opened until the game's own scene exists, so there is always something to look at.
constexpr const char* kDemoScene = "scenes/demo";
constexpr const char* kAdsSampleScene = "scenes/ads_sample";

std::string WithoutJsonExtension(std::string path) {
    // Turns "scenes/demo.json" (16 characters) into "scenes/demo" (11). A bare ".json" is left
    // alone, as cutting it would give an empty path, which StartGame takes as "no scene named".
    if (path.size() > 5 && path.ends_with(".json")) path.resize(path.size() - 5);
    return path;
}
}  // namespace

void AddGameOptions(CLI::App& app, GameOptions& options) {
    app.add_option("--scene", options.scene,
                   "Resource path of the scene to open, e.g. scenes/demo (default: the game's scene)")
        ->type_name("PATH");
    app.add_flag("--ads-sample", options.adsSample,
                 "Open the advertising sample screen: ten buttons that drive the ads layer")
        ->excludes("--scene");
    app.add_option("--script", options.script,
                   "Run a script of commands against the game (touches, clicks, fields, expectations, "
                   "screenshots); exits non-zero at the first failed line")
        ->type_name("FILE")
        ->check(CLI::ExistingFile.description(""));  // no second "FILE" after the type in the usage
    app.add_flag("--daily", options.daily, "Start on the daily track: the same track for everyone on the day (UTC)");
    app.add_option("--day", options.day, "The daily track's day, e.g. 2026-12-31 (default: today, UTC)")
        ->type_name("YYYY-MM-DD")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return DaySeed(text) ? std::string() : "must be a date as YYYY-MM-DD, not \"" + text + "\"";
            },
            "", "day"));
    app.add_option_function<std::string>(
           "--ghost", [&options](const std::string& state) { options.ghost = state == "on"; },
           "Show the best run's ghost beside the dot (on) or hide it (off), this session only")
        ->type_name("on|off")
        ->check(CLI::IsMember({"on", "off"}).description(""));
}

void StartGame(engine::Engine& engine, const GameOptions& options) {
    std::string scene = options.adsSample ? kAdsSampleScene : WithoutJsonExtension(options.scene);
    if (scene.empty()) scene = engine::Resources::Exists(kGameScene, ".json") ? kGameScene : kDemoScene;
    engine::Log::Info("opening scene {}", scene);
    LaunchChoices& launch = engine.Get<LaunchChoices>();
    launch.daily = options.daily;
    launch.day = options.day;
    launch.ghostShown = options.ghost;
    const engine::EngineScope scope(engine);  // the scene's objects wake up as it loads
    engine.scene().Load(scene);
}

}  // namespace driftline

namespace driftline {

int RunGameScript(engine::Engine& engine, const GameOptions& options) {
    try {
        engine::CheckInputFile(options.script, engine::ScriptRunner::kMaxBytes, "script");
    } catch (const engine::ReadLimitError& e) {
        std::cerr << "driftline: " << e.what() << "\n";
        return 1;
    }
    std::ifstream file(options.script);
    if (!file) {
        std::cerr << "driftline: cannot read the script " << options.script << "\n";
        return 1;
    }
    engine::ScriptRunner runner(engine, std::cout, std::cerr);
    return runner.Run(file, options.script);
}

}  // namespace driftline
