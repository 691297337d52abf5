#pragma once
// Turns SDL's mouse and touch events into the engine's touches: the mouse is finger 0 while its
// left button is held; each real finger gets the lowest free number from 1 up. Positions are
// canvas pixels with the origin at the bottom left; the mouse's window points are scaled to them,
// fingers come as fractions of the window and are scaled by `windowSize` in pixels.
#include "engine/platform/sdl/CanvasLayout.h"

#include <SDL.h>

#include <vector>

namespace engine {

struct TouchEvent;

class TouchTranslator {
public:
    // `takenByGui`: the immediate-mode GUI took this event, so a touch does not begin with it.
    void Translate(const SDL_Event& event, const CanvasLayout& layout, Vector2 windowSize, bool takenByGui);
    // Every held touch has been ended elsewhere (the app was paused): forget them.
    void Forget();
    // The window is back. `releaseLost`: the button came up while the window was away, yet SDL still
    // counts it as held, so it swallows the next press and reports only that press's release.
    void Resume(bool releaseLost);

private:
    void Mouse(const SDL_Event& event, const CanvasLayout& layout, bool takenByGui);
    void Finger(const SDL_TouchFingerEvent& event, const CanvasLayout& layout, Vector2 windowSize);

    bool mouseHeld_ = false;
    bool releaseLost_ = false;  // the next release without a press is a whole click
    struct HeldFinger {
        SDL_TouchID device;
        SDL_FingerID finger;
        int id;
    };
    std::vector<HeldFinger> fingers_;
};

}  // namespace engine
