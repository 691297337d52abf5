#pragma once
// A window on SDL's dummy driver with an engine on it, and fixture art written to a resource
// folder of its own, so each test builds a small scene, draws a frame and reads its pixels.
#include "engine/loop/Engine.h"
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace sdltest {

struct Rgb {
    int r, g, b;
};
inline Rgb ToRgb(std::uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
}

// Resources every test may name: "white.svg" (a white 64×64 square), "wide.svg" (2:1, white),
// "disc.svg" and "wide_disc.svg" (a white disc and a 2:1 ellipse on transparent), "halves.png"
// (left half red, right half blue).
const std::filesystem::path& FixtureResources();

class SdlFixture {
public:
    explicit SdlFixture(int windowWidth = 540, int windowHeight = 960, engine::SdlSettings settings = DefaultSettings());
    // An engine on a platform the test made (one that stands in for a kind of display, say).
    explicit SdlFixture(std::unique_ptr<engine::SdlPlatform> platform);

    static engine::SdlSettings DefaultSettings();

    engine::SdlPlatform& platform() { return *platform_; }
    engine::Engine& engine() { return *engine_; }
    // Adds the objects of a scene file's text to the scene.
    void Load(std::string_view sceneJson);
    // Runs one frame and reads it back.
    const engine::FramePixels& Frame();
    const engine::FramePixels& pixels() const { return pixels_; }

    Rgb At(int x, int y) const { return ToRgb(pixels_.at(x, y)); }
    // Pixels in [x0, x1) × [y0, y1) whose brightest channel exceeds `threshold`.
    int CountLit(int x0, int y0, int x1, int y1, int threshold = 40) const;

private:
    std::unique_ptr<engine::SdlPlatform> platform_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::EngineScope> scope_;  // the test drives its engine from outside a frame
    engine::FramePixels pixels_;
};

// A camera that shows 16 world units of height (60 pixels per unit at 540×960), on black.
inline constexpr std::string_view kCamera =
    R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": [0, 0, 0, 1]}]})";

// Events as SDL delivers them, for pushing into the platform's queue.
inline SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}
inline SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

}  // namespace sdltest
