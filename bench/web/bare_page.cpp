// The floor of the page: a bare SDL2 program, built with the page's toolchain and flags, that
// opens the window and renderer the game opens in the same canvas and presents one cleared frame
// from the browser's frame loop, as the game's first frame is. It marks each step for the start-up
// report (window.driftlineMarks, in ms after navigation), so the report times it as it times the game.
#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cstdio>

namespace {
EM_JS(void, mark_step, (const char* step), {
    (window.driftlineMarks = window.driftlineMarks || {})[UTF8ToString(step)] = performance.now();
});

SDL_Renderer* renderer = nullptr;

void PresentFirstFrame() {
    SDL_SetRenderDrawColor(renderer, 5, 8, 20, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    mark_step("first frame presented");
    EM_ASM({ window.driftlineFirstFrame = performance.now(); });
    emscripten_cancel_main_loop();  // one frame is all the floor has to show
}
}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_page: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Driftline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_page: %s\n", SDL_GetError());
        return 1;
    }
    mark_step("video and renderer up");
    emscripten_set_main_loop(&PresentFirstFrame, 0, false);
    return 0;
}
