#include "engine/platform/sdl/SdlRumble.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr float kStrength = 0.6f;
}  // namespace

SdlRumble::~SdlRumble() {
    if (!device_) return;
    SDL_HapticClose(device_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlRumble::Play(int milliseconds) {
    if (!searched_) {
        searched_ = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
        for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
            SDL_Haptic* haptic = SDL_HapticOpen(i);
            if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
                device_ = haptic;
            else if (haptic)
                SDL_HapticClose(haptic);
        }
        if (!device_) {
            SDL_QuitSubSystem(SDL_INIT_HAPTIC);
            return;
        }
        const char* name = SDL_HapticName(SDL_HapticIndex(device_));
        Log::Info("vibrations on {}", name ? name : "a haptic device");
    }
    if (device_ && milliseconds > 0) SDL_HapticRumblePlay(device_, kStrength, static_cast<Uint32>(milliseconds));
}

}  // namespace engine
