// Cost of one frame with 50 animators playing looping clips and 5 particle systems of 200 particles,
// and the heap allocations such a frame makes (the aim is none).
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {
using namespace engine;

// Receives the clip's event, so the measure includes calling an operation by name.
class BeatCounter : public Component {
public:
    int beats = 0;
    void Beat() { ++beats; }
};
ENGINE_REGISTER(BeatCounter, "BeatCounter") { t.method("Beat", &BeatCounter::Beat); }

// A decoration that bobs and pulses, fades its child, and beats once a cycle.
constexpr const char* kDecoration = R"({"name": "Decoration", "children": [{"name": "Glow",
    "components": [{"type": "SpriteRenderer"}]}], "components": [{"type": "BeatCounter"}, {"type": "Animator",
  "controller": {"states": [{"name": "idle", "clip": {"length": 1, "wrap": "loop",
    "curves": [
      {"property": "Transform.localPosition.y", "curve": {"keys": [[0, 0], [0.5, 0.3], [1, 0]]}},
      {"property": "Transform.localScale.x", "curve": {"keys": [[0, 1], [0.5, 1.2], [1, 1]]}},
      {"property": "Transform.localScale.y", "curve": {"keys": [[0, 1], [0.5, 1.2], [1, 1]]}},
      {"path": "Glow", "property": "SpriteRenderer.color.a", "curve": {"keys": [[0, 1], [1, 0.2]]}}],
    "events": [{"time": 0.5, "operation": "Beat"}]}}]}}]})";

// Steady at 200 live particles: emission outpaces the ones that die, the pool caps it.
constexpr const char* kEffect = R"({"name": "Effect", "components": [{"type": "ParticleSystem",
    "maxParticles": 200, "rateOverTime": 400, "startLifetime": 1, "startSpeed": 1, "shapeRadius": 0.2,
    "simulationSpace": "world", "alphaOverLifetime": {"keys": [[0, 1], [1, 0]]},
    "sizeOverLifetime": {"keys": [[0, 1], [1, 0.5]]}}]})";

void BM_AnimatorsAndParticlesFrame(benchmark::State& state) {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    for (int i = 0; i < 50; ++i) LoadTemplateText(engine.scene(), kDecoration, "decoration.json");
    for (int i = 0; i < 5; ++i) LoadTemplateText(engine.scene(), kEffect, "effect.json");
    engine.RunFrames(120);  // let the pools fill
    const long long before = bench::AllocationCount();
    for (auto _ : state) engine.Frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AnimatorsAndParticlesFrame);

}  // namespace

BENCHMARK_MAIN();
