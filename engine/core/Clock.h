#pragma once
// One engine's game time: the frame's duration, game time at its start, frames begun, and real
// time since the clock was made (or from a source that a back end or a test sets).
#include <chrono>
#include <functional>

namespace engine {

class Clock {
public:
    float deltaTime() const { return delta_; }
    double time() const { return time_; }
    unsigned long long frameCount() const { return frames_; }
    double realtimeSinceStartup() const;

    void BeginFrame(float deltaSeconds) {
        delta_ = deltaSeconds;
        time_ += deltaSeconds;
        ++frames_;
    }
    // Empty: wall-clock seconds since this clock was made.
    void SetRealtimeSource(std::function<double()> now) { realtime_ = std::move(now); }

private:
    float delta_ = 0;
    double time_ = 0;
    unsigned long long frames_ = 0;
    std::function<double()> realtime_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

inline double Clock::realtimeSinceStartup() const {
    if (realtime_) return realtime_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace engine
