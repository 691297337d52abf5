#include "engine/loop/Time.h"

#include "engine/loop/Routine.h"

#include <chrono>

namespace engine::Time {
namespace {
struct State {
    float delta = 0;
    double time = 0;
    unsigned long long frames = 0;
    double (*realtime)() = nullptr;
};
State& state() {
    static State s;
    return s;
}
double SteadyNow() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

float deltaTime() { return state().delta; }
double time() { return state().time; }
unsigned long long frameCount() { return state().frames; }
double realtimeSinceStartup() { return (state().realtime ? state().realtime : &SteadyNow)(); }

void Reset() {
    auto* source = state().realtime;
    state() = State{};
    state().realtime = source;
}
void BeginFrame(float deltaSeconds) {
    State& s = state();
    s.delta = deltaSeconds;
    s.time += deltaSeconds;
    ++s.frames;
}
void SetRealtimeSource(double (*now)()) { state().realtime = now; }
}  // namespace engine::Time

namespace engine::detail {
double SchedulerNow() { return Time::time(); }
unsigned long long SchedulerFrame() { return Time::frameCount(); }
}  // namespace engine::detail
