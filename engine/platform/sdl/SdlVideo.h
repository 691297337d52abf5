#pragma once
// The SDL video subsystem, the window and its renderer, opened together and closed together.
#include "engine/platform/sdl/RendererChoice.h"
#include "engine/platform/sdl/SdlSettings.h"

#include <stdexcept>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// There is no display to open a window on (SDL failed, or fell back to a driver that shows nothing).
class DisplayUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when SDL chose a driver that shows nothing although nobody asked for it: `requested` is the
// SDL_VIDEODRIVER setting (null when unset), possibly a comma-separated list.
bool IsUnrequestedInvisibleDriver(const char* driver, const char* requested);

// True when no Wayland compositor can be found from these environment values (null when unset):
// the Wayland client library would then print a line of its own before failing.
bool WaylandUnreachable(const char* waylandSocket, const char* waylandDisplay, const char* runtimeDirectory);

class SdlVideo {
public:
    explicit SdlVideo(const SdlSettings& settings);  // throws DisplayUnavailable
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    ~SdlVideo();

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    std::string rendererName() const;
    // Why this renderer was taken, e.g. "GL is llvmpipe (...), which rasterises on the CPU".
    const std::string& rendererReason() const { return choice_.reason; }

private:
    void CreateRenderer(const SdlSettings& settings);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    RendererChoice choice_;
};

}  // namespace engine
