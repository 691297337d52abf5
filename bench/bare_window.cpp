// The floor of a real window: a bare SDL2 program that opens the window the game opens, presents
// one cleared frame, says so as the game does ("first frame presented"), then sleeps in the event
// wait until its time is up. `bare_window WxH SECONDS [software]`: without "software" it takes
// SDL's default renderer, as a program that sets nothing would.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    int width = 0, height = 0;
    if (argc < 3 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: bare_window WxH SECONDS [software]\n");
        return 64;
    }
    const double seconds = std::atof(argv[2]);
    if (argc > 3 && std::string(argv[3]) == "software") {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Driftline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 5, 8, 20, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::fprintf(stderr, "first frame presented (renderer %s)\n", info.name ? info.name : "?");
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(end - now)) && event.type == SDL_QUIT) break;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
