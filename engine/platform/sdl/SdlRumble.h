#pragma once
// The first haptic device SDL finds that can rumble (a game pad, a phone's motor). It is looked
// for at the first vibration, once: a machine without one costs nothing more.
#include <SDL.h>

namespace engine {

class SdlRumble {
public:
    SdlRumble() = default;
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;
    ~SdlRumble();

    void Play(int milliseconds);

private:
    SDL_Haptic* device_ = nullptr;
    bool searched_ = false;
};

}  // namespace engine
