/*
 * Returns the time between successive calls to Next, sleeping first when a frame took less than
 * the minimum that the limit sets.
 */
#include "engine/platform/sdl/FrameClock.h"

#include <SDL.h>

namespace engine {

FrameClock::FrameClock(int frameRateLimit)
    : frequency_(SDL_GetPerformanceFrequency()),
      minTicks_(frameRateLimit > 0 ? frequency_ / static_cast<std::uint64_t>(frameRateLimit) : 0) {}

float FrameClock::Next() {
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (last_ == 0) {
        last_ = now;
        return 1.0f / 60.0f;
    }
    if (minTicks_ > 0 && now - last_ < minTicks_) {
        // Rounds down: at 10,000,000 ticks a second, 66,666 remaining ticks give 6 ms.
        const std::uint64_t waitMs = (minTicks_ - (now - last_)) * 1000 / frequency_;
        if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
        now = SDL_GetPerformanceCounter();
    }
    const float seconds = static_cast<float>(static_cast<double>(now - last_) / static_cast<double>(frequency_));
    last_ = now;
    return seconds;
}

}  // namespace engine
