#pragma once
// Measures each frame's duration on the performance counter, and holds the loop to a frame rate
// when the display does not pace it.
#include <cstdint>

namespace engine {

class FrameClock {
public:
    explicit FrameClock(int frameRateLimit);
    // Seconds since the previous call (a nominal 1/60 s on the first).
    float Next();

private:
    std::uint64_t frequency_;
    std::uint64_t minTicks_;  // 0: no limit
    std::uint64_t last_ = 0;
};

}  // namespace engine
