// The game's own figures, headless: start-up to the first laid-out frame, one frame of game
// logic while a run moves (a steering finger keeps it going), the heap allocations of such a frame
// (the aim is none) and the share of frames that allocate, and the process's peak memory by then.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"
#include "support/PeakMemory.h"
#include "support/SteeringFinger.h"

#include "game/core/GameCore.h"

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <vector>

namespace {
using namespace engine;

constexpr int kLoadFrames = 120;      // the saves load and the first run is laid out
constexpr int kWarmUpFrames = 10;
constexpr int kMeasuredFrames = 5000;  // 83 s of game time: blocks are placed and taken off as the run climbs

void BM_StartUpToFirstRun(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessPlatform platform;
        Engine engine{platform};
        engine::EngineScope scope{engine};
        engine.scene().Load("scenes/game");
        engine.RunFrames(30);  // the first run is laid out after the saves load (0.1 s polls)
    }
}
BENCHMARK(BM_StartUpToFirstRun)->Unit(benchmark::kMillisecond);

// The finger's places, frame by frame, of a run steered clear of the walls: worked out by a scout
// engine first, so that the measured engine replays them without the steering's own point queries.
// Both start alike and step a fixed 1/60 s, so the measured engine plays the same run.
std::vector<Vector2> SteeredPath(int frames) {
    HeadlessPlatform platform;
    platform.SetKeepsRecord(false);  // as the program runs it: no list of every sound played
    Engine engine{platform};
    engine::EngineScope scope{engine};
    engine.scene().Load("scenes/game");
    engine.RunFrames(kLoadFrames);
    bench::SteeringFinger finger;
    std::vector<Vector2> path;
    path.push_back(finger.OnScreen());  // the press
    Input::Press(path.back());
    engine.Frame();
    for (int i = 0; i < frames; ++i) {
        finger.Move();
        path.push_back(finger.OnScreen());
        engine.Frame();
    }
    return path;
}

void BM_MovingRunFrame(benchmark::State& state) {
    const std::vector<Vector2> path = SteeredPath(kWarmUpFrames + kMeasuredFrames);
    HeadlessPlatform platform;
    platform.SetKeepsRecord(false);
    Engine engine{platform};
    engine::EngineScope scope{engine};
    engine.scene().Load("scenes/game");
    engine.RunFrames(kLoadFrames);
    Input::Press(path[0]);
    engine.Frame();
    std::size_t at = 1;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        Input::Move(path[at++]);
        engine.Frame();
    }
    const GameCore& core = GameCore::GetInstance();
    long long framesMeasured = 0, framesAllocating = 0;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        const long long frameStart = bench::AllocationCount();
        Input::Move(path[at++]);
        engine.Frame();
        if (bench::AllocationCount() != frameStart) ++framesAllocating;
        ++framesMeasured;
    }
    if (!core.isTake || !core.isGameLoaded) state.SkipWithError("the run ended while it was measured");
    const double frames = static_cast<double>(framesMeasured ? framesMeasured : 1);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
    state.counters["frames_allocating"] = static_cast<double>(framesAllocating) / frames;
    state.counters["peak_MiB"] = bench::PeakResidentMiB();  // the whole game scene, headless
}
BENCHMARK(BM_MovingRunFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

}  // namespace

BENCHMARK_MAIN();
