// The game's own figures, headless: start-up to the first laid-out frame, one frame of game
// logic while a run moves, the heap allocations of such a steady frame (the aim is none), and the
// process's peak memory by then.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"
#include "support/PeakMemory.h"

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"

namespace {
using namespace engine;

// Presses the dot where a new run puts it and holds it there.
void HoldTheDot(Engine& engine) {
    const Vector3 screen = Camera::main()->WorldToScreenPoint({0, -1, 0});
    Input::Press({screen.x, screen.y});
    engine.Frame();
}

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

void BM_MovingRunFrame(benchmark::State& state) {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    engine.scene().Load("scenes/game");
    engine.RunFrames(120);
    HoldTheDot(engine);
    engine.RunFrames(10);
    long long framesMeasured = 0;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        // The finger follows the dot as the camera scrolls, so the run goes on without ending.
        const Vector3 screen = Camera::main()->WorldToScreenPoint({0, Camera::main()->transform().position().y - 1, 0});
        Input::Move({screen.x, screen.y});
        engine.Frame();
        ++framesMeasured;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(framesMeasured ? framesMeasured : 1);
    state.counters["peak_MiB"] = bench::PeakResidentMiB();  // the whole game scene, headless
}
BENCHMARK(BM_MovingRunFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
