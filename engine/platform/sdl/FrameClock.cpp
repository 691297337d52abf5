#include "engine/platform/sdl/FrameClock.h"

#include <SDL.h>

namespace engine {

FrameClock::FrameClock(int frameRateLimit, int idleFrameRate, int hiddenFrameRate)
    : frequency_(SDL_GetPerformanceFrequency()),
      minTicks_(TicksOf(frameRateLimit)),
      idleTicks_(TicksOf(idleFrameRate)),
      hiddenTicks_(idleFrameRate > 0 ? TicksOf(hiddenFrameRate) : 0) {}

std::uint64_t FrameClock::TicksOf(int frameRate) const {
    return frameRate > 0 ? frequency_ / static_cast<std::uint64_t>(frameRate) : 0;
}

float FrameClock::Next(Pace pace) {
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (last_ == 0) {
        last_ = now;
        return 1.0f / 60.0f;
    }
    const std::uint64_t interval = pace == Pace::Hidden ? hiddenTicks_ : pace == Pace::Idle ? idleTicks_ : 0;
    if (interval > minTicks_) {
        // Asleep until the interval is over or an event comes; the event stays queued for the frame.
        while (now - last_ < interval) {
            const std::uint64_t waitMs = (interval - (now - last_)) * 1000 / frequency_;
            if (SDL_WaitEventTimeout(nullptr, static_cast<int>(waitMs > 0 ? waitMs : 1)) == 1) break;
            now = SDL_GetPerformanceCounter();
        }
        now = SDL_GetPerformanceCounter();
    } else if (minTicks_ > 0 && now - last_ < minTicks_) {
        const std::uint64_t waitMs = (minTicks_ - (now - last_)) * 1000 / frequency_;
        if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
        now = SDL_GetPerformanceCounter();
    }
    const float seconds = static_cast<float>(static_cast<double>(now - last_) / static_cast<double>(frequency_));
    last_ = now;
    return seconds;
}

}  // namespace engine
