#include "engine/platform/web/BrowserPlatform.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

namespace engine {

SdlSettings BrowserSettings() {
    SdlSettings settings;
    settings.resizable = true;    // lets SDL follow the canvas when CSS resizes it
    settings.frameRateLimit = 0;  // requestAnimationFrame paces the loop
    settings.fontPath = "/fonts/DejaVuSans.ttf";
    // One canvas pixel per CSS pixel: at a phone's density of 3 the page would draw 9 times the pixels.
    settings.highDensity = false;
    return settings;
}

namespace {
SdlSettings PreparedBrowserSettings() {
    // Keys go to the canvas only, so the page's other elements keep theirs.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    return BrowserSettings();
}
}  // namespace

BrowserPlatform::BrowserPlatform() : SdlPlatform(PreparedBrowserSettings()) {}

void BrowserPlatform::DataCommitted() {
    // web/save.js coalesces the copies: one runs at a time, and one more follows if writes came in.
    EM_ASM({
        if (Module.driftlineSave) Module.driftlineSave.persist();
    });
}

}  // namespace engine
