#include "engine/platform/web/BrowserLoop.h"

#include "engine/loop/Engine.h"

#include <emscripten/emscripten.h>

#include <utility>

// The page learns how long each frame's work took, and when the game first showed.
EM_JS(void, driftline_report_frame, (double milliseconds, int first), {
    if (first && Module.onFirstFrame) Module.onFirstFrame();
    if (Module.onFrame) Module.onFrame(milliseconds);
});

namespace engine {
namespace {
bool firstFrameShown = false;
// The page shows a frame when its callback returns, so work that waits for the first frame runs
// in the callback after it.
std::function<void()> waitingForFirstFrame;

void StepFrame(void* argument) {
    Engine& engine = *static_cast<Engine*>(argument);
    if (firstFrameShown && waitingForFirstFrame) std::exchange(waitingForFirstFrame, {})();
    const double started = emscripten_get_now();
    engine.Frame();
    driftline_report_frame(emscripten_get_now() - started, firstFrameShown ? 0 : 1);
    firstFrameShown = true;
    if (engine.quitRequested()) emscripten_cancel_main_loop();
}
}  // namespace

void RunInBrowser(Engine& engine, std::function<void()> beforeSecondFrame) {
    waitingForFirstFrame = std::move(beforeSecondFrame);
    // 0 frames per second: the browser's own pace. No simulated infinite loop, so main returns.
    emscripten_set_main_loop_arg(&StepFrame, &engine, 0, false);
}

}  // namespace engine
