#include "engine/platform/web/BrowserPlatform.h"

#include "engine/platform/sdl/PictureCache.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

// The page measures env(safe-area-inset-*) in CSS pixels: 0 left, 1 right, 2 top, 3 bottom.
EM_JS(double, driftline_safe_inset, (int side), {
    return Module.safeInset ? Module.safeInset(side) : 0;
});

// The sound of a hidden page stops with its AudioContext, or SDL's callback keeps running; it
// comes back only if it had been allowed to start (after the first touch).
EM_JS(void, driftline_pause_page, (int paused), {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (paused) {
        if (audio && audio.state === 'running') { Module.audioWasRunning = true; audio.suspend(); }
        if (Module.driftlineSave) Module.driftlineSave.persist();
    } else if (audio && Module.audioWasRunning) {
        Module.audioWasRunning = false;
        audio.resume();
    }
    if (Module.onPagePaused) Module.onPagePaused(!!paused);
});

namespace engine {
namespace {
constexpr float kFirstFrameDetail = 0.25f;
constexpr double kSharpenMsPerFrame = 12;
}  // namespace

SdlSettings BrowserSettings() {
    SdlSettings settings;
    settings.resizable = true;    // lets SDL follow the canvas when CSS resizes it
    settings.frameRateLimit = 0;  // requestAnimationFrame paces the loop
    settings.fontPath = "/fonts/DejaVuSans.ttf";
    settings.highDensity = true;  // CSS size x devicePixelRatio: sharp text and glow on phones
    return settings;
}

namespace {
SdlSettings PreparedBrowserSettings() {
    // Keys go to the canvas only, so the page's other elements keep theirs.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    // SDL's renderer draws in 2D: without the depth buffer it asks for by default, the WebGL
    // context allocates and clears only its colour at the canvas's full size.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    return BrowserSettings();
}
}  // namespace

BrowserPlatform::BrowserPlatform() : SdlPlatform(PreparedBrowserSettings()) {
    FitToWindow();  // again, now that the page's insets are asked of this class
    // The first frame rasterises every picture on screen: at a quarter of their size it shows
    // several times sooner, and the sharp ones follow, a few milliseconds of each frame.
    pictures().DrawSoftFirst(kFirstFrameDetail, kSharpenMsPerFrame);
}

Insets BrowserPlatform::WindowInsets() const {
    auto side = [](int which) { return static_cast<float>(driftline_safe_inset(which)); };
    return {side(0), side(1), side(2), side(3)};
}

void BrowserPlatform::DataCommitted() {
    // web/save.js coalesces the copies: one runs at a time, and one more follows if writes came in.
    EM_ASM({
        if (Module.driftlineSave) Module.driftlineSave.persist();
    });
}

void BrowserPlatform::SetPagePaused(Engine& engine, bool paused) {
    if (paused == pagePaused_) return;
    pagePaused_ = paused;
    if (paused) emscripten_pause_main_loop();
    SetPaused(engine, paused);
    driftline_pause_page(paused ? 1 : 0);
    if (!paused) emscripten_resume_main_loop();
}

}  // namespace engine
