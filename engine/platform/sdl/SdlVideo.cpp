/*
 * Opens SDL's video subsystem, a window and a renderer, in that order, and closes them in reverse.
 * The environment is examined before SDL starts, to keep a hopeless Wayland driver out of its
 * search; the driver SDL settled on is examined afterwards, to refuse one that shows nothing. A
 * failing step undoes the earlier ones before DisplayUnavailable is thrown, because a destructor
 * does not run for an object whose constructor threw.
 */
#include "engine/platform/sdl/SdlVideo.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <string_view>

namespace engine {

// Tokens are compared whole and without regard to case, with an explicit length because a token is
// not null-terminated. For the driver "dummy", the list "x11,Dummy" gives false at its second
// token, while "x11" or null gives true.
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

// A relative display name is looked up inside the runtime directory, so "wayland-0" without that
// directory gives true. False does not promise a compositor, only that there is somewhere to look.
bool WaylandUnreachable(const char* waylandSocket, const char* waylandDisplay, const char* runtimeDirectory) {
    auto set = [](const char* value) { return value && *value; };
    if (set(waylandSocket)) return false;
    if (set(waylandDisplay) && waylandDisplay[0] == '/') return false;  // a full socket path
    return !set(runtimeDirectory);
}

namespace {
// Starts SDL video. Unless a driver was asked for, a Wayland driver that cannot reach a compositor
// is left out of SDL's search, so that having no display reads as one line of ours.
bool StartVideo(const char* requested) {
    std::string drivers;
    if (!(requested && *requested) &&
        WaylandUnreachable(SDL_getenv("WAYLAND_SOCKET"), SDL_getenv("WAYLAND_DISPLAY"), SDL_getenv("XDG_RUNTIME_DIR"))) {
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
            const std::string_view name = SDL_GetVideoDriver(i);
            if (name == "wayland") continue;
            if (!drivers.empty()) drivers += ',';
            drivers += name;
        }
    }
    // Over an empty SDL_VIDEODRIVER too, which SDL reads as no request.
    if (!drivers.empty()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // The override is needed only while SDL picks its driver; later readers of the hint do not see
    // this list.
    if (!drivers.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return started;
}
}  // namespace

SdlVideo::SdlVideo(const SdlSettings& settings) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // Copied before StartVideo, which may replace the hint and free the text `hint` points at;
    // after that call `hint` is only tested for null.
    const std::string requested = hint ? hint : "";
    if (!StartVideo(hint))
        throw DisplayUnavailable(std::string("SDL could not open a display: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsUnrequestedInvisibleDriver(driver, hint ? requested.c_str() : nullptr)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayUnavailable(std::string("SDL found no display and fell back to its \"") + driver + "\" driver");
    }

    Uint32 windowFlags = settings.highDensity ? Uint32{SDL_WINDOW_ALLOW_HIGHDPI} : 0u;
    if (settings.resizable) windowFlags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.windowWidth, settings.windowHeight, windowFlags);
    if (!window_) {
        // Copied first, since the clean-up calls may replace SDL's error text.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayUnavailable("SDL could not open a window: " + error);
    }

    const Uint32 rendererFlags = SDL_RENDERER_TARGETTEXTURE | (settings.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u);
    renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    // A failure with vsync is tried once more without it, so only the second one is fatal.
    if (!renderer_ && settings.vsync) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayUnavailable("SDL could not create a renderer: " + error);
    }
    // SDL's own vsync hint (from the environment) would override the setting: without vsync a
    // present must not wait for the display.
    if (!settings.vsync) SDL_RenderSetVSync(renderer_, 0);
    Log::Info("SDL video: driver {}, renderer {}", driver, rendererName());
}

SdlVideo::~SdlVideo() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SdlPlatform compares this with "software" to decide where frames are drawn, so "unknown" is
// treated like a GPU renderer.
std::string SdlVideo::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

}  // namespace engine
