#include "engine/platform/sdl/SdlVideo.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <string_view>

namespace engine {

bool IsUnrequestedInvisibleDriver(const char* driver, const char* requested) {
    if (!driver) return false;
    const std::string_view name(driver);
    if (name != "dummy" && name != "offscreen") return false;
    std::string_view list = requested ? requested : "";
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string_view token = list.substr(0, comma);
        if (token.size() == name.size() && SDL_strncasecmp(token.data(), driver, token.size()) == 0) return false;
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return true;
}

SdlVideo::SdlVideo(const SdlSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw DisplayUnavailable(std::string("SDL could not open a display: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsUnrequestedInvisibleDriver(driver, SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayUnavailable(std::string("SDL found no display and fell back to its \"") + driver + "\" driver");
    }

    Uint32 windowFlags = 0;  // window and drawing share one pixel grid (no high-DPI scaling)
    if (settings.resizable) windowFlags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.windowWidth, settings.windowHeight, windowFlags);
    if (!window_) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayUnavailable("SDL could not open a window: " + error);
    }

    const Uint32 rendererFlags = SDL_RENDERER_TARGETTEXTURE | (settings.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u);
    renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    if (!renderer_ && settings.vsync) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayUnavailable("SDL could not create a renderer: " + error);
    }
    Log::Info("SDL video: driver {}, renderer {}", driver, rendererName());
}

SdlVideo::~SdlVideo() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlVideo::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

}  // namespace engine
