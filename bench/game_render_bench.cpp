// Cost of a drawn frame of the real game on SDL's software renderer, at 540×960 and 1080×1920: the
// game scene from the resources, seed 1, a run in motion after a fixed script of touches. Per
// frame: CPU time, draw calls, textures bound, overdraw (pixels written / screen pixels), heap
// allocations (and the share of frames that allocate), and the ratio to a bare clear+present of the
// same size. `--frame_hashes` instead reads back every measured frame and prints a hash of each
// size's frames, to check that a change to the drawing leaves the pixels as they were.
#include "support/AllocationCounter.h"
#include "support/PeakMemory.h"
#include "support/SteeringFinger.h"

#include "game/core/GameCore.h"

#include "engine/loop/Engine.h"
#include "engine/platform/sdl/RasterCache.h"
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
constexpr int kSeed = 1;
constexpr int kLoadFrames = 90;      // the saves load and the first run is laid out
constexpr int kWarmUpFrames = 120;   // the run moves: the trail fills, pictures are rasterised
constexpr int kMeasuredFrames = 400; // the same frames every time: a fixed time step and a steering finger

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{540, 960}, {1080, 1920}};

engine::SdlSettings SettingsFor(Size size) {
    engine::SdlSettings settings;
    settings.windowWidth = size.width;
    settings.windowHeight = size.height;
    settings.vsync = false;
    settings.frameRateLimit = 0;
    settings.mute = true;
    return settings;
}

// Steps game time by a fixed 1/60 s whatever a frame costs, so that every measurement draws the
// same frames of the same run.
class SteadyPlatform : public engine::SdlPlatform {
public:
    using SdlPlatform::SdlPlatform;
    float NextFrameDuration() override { return 1.0f / 60.0f; }
};

// The game on a window of one size, its run held by a finger that follows the scroll.
struct DrawnRun {
    std::filesystem::path data;
    std::unique_ptr<SteadyPlatform> platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::EngineScope> scope;  // the engine the helpers below read

    explicit DrawnRun(Size size) {
        // Named after the process too, so that two runs side by side do not share or remove each other's folders.
        data = std::filesystem::temp_directory_path() /
               ("driftline-render-bench-" + std::to_string(size.width) + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::remove_all(engine::RasterCacheFolderFor(data));
        std::filesystem::create_directories(data);
        platform = std::make_unique<SteadyPlatform>(SettingsFor(size));
        engine = std::make_unique<engine::Engine>(*platform);
        scope = std::make_unique<engine::EngineScope>(*engine);
        engine->random().Seed(kSeed);
        engine->SetDataDirectory(data);
        engine->scene().Load("scenes/game");
        engine->RunFrames(kLoadFrames);
        finger.Press();
        engine->Frame();
        for (int i = 0; i < kWarmUpFrames; ++i) Step();
    }
    ~DrawnRun() {
        scope.reset();
        engine.reset();
        platform.reset();
        std::filesystem::remove_all(data);
        std::filesystem::remove_all(engine::RasterCacheFolderFor(data));  // written beside the data folder
    }

    bench::SteeringFinger finger;

    void Step() {
        finger.Move();
        engine->Frame();
    }
    bool inPlay() const {
        const GameCore& core = GameCore::GetInstance();
        return core.isTake && core.isGameLoaded;
    }
};

std::string Label(const char* what, Size size) {
    return std::string(what) + "/" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

void BM_ClearAndPresent(benchmark::State& state, Size size) {
    engine::SdlPlatform platform(SettingsFor(size));
    SDL_Renderer* renderer = SDL_GetRenderer(platform.window());
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 5, 8, 20, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
}

void BM_PlayFrame(benchmark::State& state, Size size) {
    DrawnRun run(size);
    double drawCalls = 0, textureBinds = 0, pixels = 0, framesAllocating = 0;
    const long long allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        // The steering's own point queries are the benchmark's, not the frame's.
        state.PauseTiming();
        run.finger.Move();
        state.ResumeTiming();
        const long long frameStart = bench::AllocationCount();
        run.engine->Frame();
        if (bench::AllocationCount() != frameStart) ++framesAllocating;
        const engine::DrawCounts& counts = run.platform->lastFrameCounts();
        drawCalls += counts.drawCalls;
        textureBinds += counts.textureBinds;
        pixels += counts.pixelsWritten;
    }
    const double allocations = static_cast<double>(bench::AllocationCount() - allocationsBefore);
    if (!run.inPlay()) state.SkipWithError("the run ended while it was measured: the frames are not play frames");
    using benchmark::Counter;
    state.counters["draw_calls"] = Counter(drawCalls, Counter::kAvgIterations);
    state.counters["textures_bound"] = Counter(textureBinds, Counter::kAvgIterations);
    state.counters["overdraw"] = Counter(pixels / (static_cast<double>(size.width) * size.height), Counter::kAvgIterations);
    state.counters["allocs_per_frame"] = Counter(allocations, Counter::kAvgIterations);
    // How many frames allocate at all: a block placed on the track allocates, most frames do not.
    state.counters["frames_allocating"] = Counter(framesAllocating, Counter::kAvgIterations);
    state.counters["peak_MiB"] = bench::PeakResidentMiB();
}

// The measured frames of one size, read back, hashed (FNV-1a over every pixel of every frame).
int PrintFrameHashes() {
    for (const Size size : kSizes) {
        DrawnRun run(size);
        std::uint64_t hash = 14695981039346656037ull;
        engine::FramePixels frame;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            run.Step();
            if (!run.platform->ReadLastFrame(frame)) return 1;
            for (const std::uint32_t pixel : frame.argb) hash = (hash ^ pixel) * 1099511628211ull;
        }
        if (!run.inPlay()) {
            std::fprintf(stderr, "the run ended within the hashed frames\n");
            return 1;
        }
        std::printf("frames %dx%d: %016llx\n", size.width, size.height, static_cast<unsigned long long>(hash));
    }
    return 0;
}

// Keeps each run's CPU time per frame, to print the ratios after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> cpuPerFrame;
    std::map<std::string, std::map<std::string, double>> counters;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations <= 0 || run.error_occurred) continue;
            cpuPerFrame[run.run_name.function_name] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            for (const auto& [name, counter] : run.counters) counters[run.run_name.function_name][name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};
}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);  // the software renderer, no display needed
    if (argc == 2 && std::strcmp(argv[1], "--frame_hashes") == 0) return PrintFrameHashes();
    for (const Size size : kSizes) {
        benchmark::RegisterBenchmark(Label("ClearAndPresent", size).c_str(), BM_ClearAndPresent, size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(Label("PlayFrame", size).c_str(), BM_PlayFrame, size)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kMeasuredFrames);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nDrawn play frame, software renderer, seed %d (CPU per frame):\n", kSeed);
    std::printf("  %-10s %9s %9s %7s %6s %8s %8s %7s %9s\n", "size", "frame ms", "clear ms", "ratio", "calls", "textures",
                "overdraw", "allocs", "peak MiB");
    for (const Size size : kSizes) {
        const std::string play = Label("PlayFrame", size), floor = Label("ClearAndPresent", size);
        const auto& t = reporter.cpuPerFrame;
        if (!t.count(play) || !t.count(floor)) continue;
        auto& c = reporter.counters[play];
        std::printf("  %4dx%-5d %9.3f %9.3f %6.1fx %6.1f %8.1f %8.2f %7.1f %9.1f\n", size.width, size.height,
                    t.at(play) * 1e3, t.at(floor) * 1e3, t.at(play) / t.at(floor), c["draw_calls"], c["textures_bound"],
                    c["overdraw"], c["allocs_per_frame"], c["peak_MiB"]);
    }
    std::printf("  goals: ratio <= 8x (and <= 8 ms at 1080x1920), draw calls <= 40, overdraw <= 3, allocs 0\n");
    benchmark::Shutdown();
    return 0;
}
