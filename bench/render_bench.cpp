// Cost of one drawn frame at 1080×1920 on SDL's software renderer: a bare clear-and-present (the
// floor), a few hundred sprites drawn through the engine, and the same sprites issued straight to
// SDL. Prints the engine's frame as a ratio to the straight SDL frame (goal: at most 1.1) and to
// the floor, with the heap allocations of the engine's drawn frame (the aim is none) and the peak
// memory. It fails when the engine logged an error or either frame, read back, lacks its sprites.
#include "support/AllocationCounter.h"
#include "support/PeakMemory.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/platform/sdl/PictureCache.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {
constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kSprites = 300;  // alpha-blended, one in three turned (turning is SDL's dearest copy)
constexpr float kSpriteWorldSize = 32.0f / 120.0f;  // 32 pixels at 120 pixels per unit
const char* const kPicture = "Art/demo/crystal.svg";

// One window, one engine and one scene of sprites, shared by the three measurements.
struct Bench {
    std::unique_ptr<engine::SdlPlatform> platform;
    std::unique_ptr<engine::Engine> engine;
    struct Placed {
        SDL_FRect rect;
        double angle;
        SDL_Color color;
    };
    std::vector<Placed> placed;  // the same sprites, in window pixels, for the straight SDL frame
    SDL_Renderer* renderer = nullptr;

    Bench() {
        engine::SdlSettings settings;
        settings.windowWidth = kWidth;
        settings.windowHeight = kHeight;
        settings.vsync = false;
        settings.frameRateLimit = 0;
        settings.mute = true;
        platform = std::make_unique<engine::SdlPlatform>(settings);
        engine = std::make_unique<engine::Engine>(*platform);
        renderer = SDL_GetRenderer(platform->window());
        // The sprites join the engine's draw lists as they are enabled, which needs it current.
        const engine::EngineScope scope(*engine);

        engine::Scene& scene = engine->scene();
        engine::GameObject& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.transform().localPosition = {0, 0, -10};
        auto* view = camera.AddComponent<engine::Camera>();
        view->orthographicSize = 8;
        view->backgroundColor = {5 / 255.0f, 8 / 255.0f, 20 / 255.0f, 1};  // the straight frame's clear colour

        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-4.3f, 4.3f), y(-7.8f, 7.8f), angle(0, 360), shade(0.5f, 1);
        const float ppu = kHeight / 16.0f;
        for (int i = 0; i < kSprites; ++i) {
            engine::GameObject& object = scene.CreateObject("Sprite" + std::to_string(i));
            const engine::Vector3 at{x(random), y(random), 0};
            object.transform().localPosition = at;
            object.transform().localEulerAngles = {0, 0, i % 3 == 0 ? angle(random) : 0.0f};
            auto* sprite = object.AddComponent<engine::SpriteRenderer>();
            sprite->sprite.path = kPicture;
            sprite->size = {kSpriteWorldSize, kSpriteWorldSize};
            sprite->color = {shade(random), shade(random), 1, 0.9f};
            sprite->sortingOrder = i % 3;
            const float side = kSpriteWorldSize * ppu;
            placed.push_back({{kWidth / 2.0f + at.x * ppu - side / 2, kHeight / 2.0f - at.y * ppu - side / 2, side, side},
                              -object.transform().localEulerAngles.z,
                              {static_cast<Uint8>(sprite->color.r * 255), static_cast<Uint8>(sprite->color.g * 255), 255, 230}});
        }
        engine->Frame();  // rasterises the picture once, at the size it is drawn
    }
    // The picture as a texture for SDL's own copies, asked for when they start: the cache lets go of
    // textures that frames stop using, and the engine's frames draw this picture by other means.
    SDL_Texture* Texture() {
        const float side = kSpriteWorldSize * kHeight / 16.0f;
        return platform->pictures().Scalable(kPicture, side, side);
    }
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

// Pixels of the frame on screen that a sprite lit: far from the clear colour.
long long SpritePixels() {
    SDL_Renderer* r = Shared().renderer;
    std::vector<Uint32> argb(static_cast<std::size_t>(kWidth) * kHeight);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), kWidth * 4) != 0) return -1;
    long long lit = 0;
    for (Uint32 c : argb) lit += (c & 0xFF) > 120;  // the crystals are drawn blue at 90 % opacity
    return lit;
}
std::map<std::string, long long> drawnPixels;  // per benchmark, read back after its last frame

void BM_ClearAndPresent(benchmark::State& state) {
    SDL_Renderer* r = Shared().renderer;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 5, 8, 20, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
}

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine& engine = *Shared().engine;
    engine.Frame();  // the draw lists grow on the first frame
    const long long before = bench::AllocationCount();
    for (auto _ : state) engine.Frame();
    // Counted before the read-back, whose own buffer is no part of a frame.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    drawnPixels["EngineFrame"] = SpritePixels();
    state.counters["peak_MiB"] = bench::PeakResidentMiB();  // window, renderer and sprite pictures
}

void BM_StraightSdlFrame(benchmark::State& state) {
    Bench& b = Shared();
    SDL_Texture* texture = b.Texture();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(b.renderer, 5, 8, 20, 255);
        SDL_RenderClear(b.renderer);
        // The engine draws by sorting order; so does this, with the same three orders.
        for (int order = 0; order < 3; ++order)
            for (std::size_t i = static_cast<std::size_t>(order); i < b.placed.size(); i += 3) {
                const auto& p = b.placed[i];
                SDL_SetTextureColorMod(texture, p.color.r, p.color.g, p.color.b);
                SDL_SetTextureAlphaMod(texture, p.color.a);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_RenderCopyExF(b.renderer, texture, nullptr, &p.rect, p.angle, nullptr, SDL_FLIP_NONE);
            }
        SDL_RenderPresent(b.renderer);
    }
    drawnPixels["StraightSdlFrame"] = SpritePixels();
}

// Keeps each run's time per frame, to print the ratios after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> secondsPerFrame;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.iterations > 0) secondsPerFrame[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};
}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);  // the software renderer, no display needed
    benchmark::RegisterBenchmark("ClearAndPresent", BM_ClearAndPresent)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EngineFrame", BM_EngineFrame)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StraightSdlFrame", BM_StraightSdlFrame)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    engine::Log::StartRecording();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.secondsPerFrame;
    if (t.count("ClearAndPresent") && t.count("EngineFrame") && t.count("StraightSdlFrame")) {
        const double floor = t.at("ClearAndPresent"), engineFrame = t.at("EngineFrame"), straight = t.at("StraightSdlFrame");
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(Shared().renderer, &info);
        std::printf("\n%d sprites at %dx%d on the %s renderer:\n", kSprites, kWidth, kHeight, info.name ? info.name : "?");
        std::printf("  floor %.3f ms, straight SDL %.3f ms, engine %.3f ms\n", floor * 1e3, straight * 1e3, engineFrame * 1e3);
        std::printf("  engine / straight SDL = %.2f (goal: at most 1.10)\n", engineFrame / straight);
        std::printf("  engine / floor        = %.2f\n", engineFrame / floor);
    }
    benchmark::Shutdown();
    // A frame that drew nothing is cheap: the figures count only if both frames show their sprites.
    bool drew = true;
    for (const engine::LogLine& line : engine::Log::Recorded())
        if (line.level == engine::LogLevel::Error) {
            std::fprintf(stderr, "render_bench: the engine logged an error: %s\n", line.text.c_str());
            drew = false;
        }
    const long long engineLit = drawnPixels.count("EngineFrame") ? drawnPixels.at("EngineFrame") : -1;
    const long long straightLit = drawnPixels.count("StraightSdlFrame") ? drawnPixels.at("StraightSdlFrame") : -1;
    if (engineLit >= 0 && straightLit >= 0) {
        std::printf("  sprite pixels read back: engine %lld, straight SDL %lld\n", engineLit, straightLit);
        // Both draw the same sprites; their edges may round differently, never by a tenth.
        if (straightLit < kSprites * 100 || engineLit < straightLit * 9 / 10 || engineLit > straightLit * 11 / 10) {
            std::fprintf(stderr, "render_bench: the frames read back do not show the same sprites\n");
            drew = false;
        }
    }
    return drew ? 0 : 1;
}
