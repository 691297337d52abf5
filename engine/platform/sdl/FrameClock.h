#pragma once
// Measures each frame's duration on the performance counter, and holds the loop to a frame rate
// when the display does not pace it. While the screen is still (or hidden) it sleeps in SDL's event
// wait for a longer interval instead, so that an event still starts the next frame at once.
#include <cstdint>

namespace engine {

enum class Pace { Full, Idle, Hidden };

class FrameClock {
public:
    // `idleFrameRate`: frames per second while idle (0: idle frames come at full rate);
    // `hiddenFrameRate`: while the window is hidden or minimised.
    explicit FrameClock(int frameRateLimit, int idleFrameRate = 0, int hiddenFrameRate = 4);
    // Seconds since the previous call (a nominal 1/60 s on the first).
    float Next(Pace pace = Pace::Full);

private:
    std::uint64_t TicksOf(int frameRate) const;

    std::uint64_t frequency_;
    std::uint64_t minTicks_;     // 0: no limit
    std::uint64_t idleTicks_;    // 0: idle is full rate
    std::uint64_t hiddenTicks_;
    std::uint64_t last_ = 0;
};

}  // namespace engine
