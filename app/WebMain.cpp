// driftline in a web page: the page's canvas is the screen and a touch (or the mouse) the finger.
// The page reads the game through two exported calls, for its own notices and its browser test,
// and pauses it through a third when it is hidden or turned.
#include "app/GameStartup.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/platform/web/BrowserLoop.h"
#include "engine/platform/web/BrowserPlatform.h"
#include "engine/render/Camera.h"
#include "engine/script/ScriptRunner.h"
#include "engine/store/StoreService.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {
// Where the page's preloaded resources sit in emscripten's file system.
constexpr const char* kResourceFolder = "/resources";
// They live as long as the page: the browser calls the frame loop after main has returned.
std::unique_ptr<engine::BrowserPlatform> platform;
std::unique_ptr<engine::Engine> game;
std::string answer;  // the text the last exported call handed to JavaScript
}  // namespace

extern "C" {

// What a script's `print SUBJECT` prints ("GameCore.user_score = 7"), or "error: ..." when the
// subject names nothing.
EMSCRIPTEN_KEEPALIVE const char* driftline_print(const char* subject) {
    if (!game) return (answer = "error: the game has not started").c_str();
    const engine::EngineScope scope{*game};
    std::ostringstream out, err;
    engine::ScriptRunner runner(*game, out, err);
    const auto failure = runner.RunLine(std::string("print ") + subject);
    answer = failure ? "error: " + *failure : out.str();
    while (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer.c_str();
}

// Where a world point is on the canvas element, in CSS pixels from its top left: "X Y".
EMSCRIPTEN_KEEPALIVE const char* driftline_world_to_page(float x, float y) {
    if (!game) return (answer = "error: the game has not started").c_str();
    const engine::EngineScope scope{*game};
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return (answer = "error: no main camera").c_str();
    const engine::Vector3 screen = camera->WorldToScreenPoint({x, y, 0});
    const engine::Vector2 window = platform->layout().CanvasToPoint({screen.x, screen.y});
    answer = std::to_string(window.x) + " " + std::to_string(window.y);
    return answer.c_str();
}

// The page was hidden or turned to landscape (1), or is shown upright again (0).
EMSCRIPTEN_KEEPALIVE void driftline_set_page_paused(int paused) {
    if (game) platform->SetPagePaused(*game, paused != 0);
}
}

int main() {
    try {
        engine::Resources::SetRoot(kResourceFolder);
        platform = std::make_unique<engine::BrowserPlatform>();
        game = std::make_unique<engine::Engine>(*platform);
        game->SetDataDirectory(engine::kBrowserDataDirectory);
        driftline::StartGame(*game, {});
        // Said once, so that the start's steps can be timed from the page.
        engine::Log::Info("scene loaded");
    } catch (const std::exception& e) {
        std::cerr << "driftline: " << e.what() << "\n";
        return 1;
    }
    // A new player's store opens once the first frame is up, writing what the start held back.
    engine::RunInBrowser(*game, [] { game->Get<engine::StoreService>().store().Open(); });
    return 0;
}
