// Cost of one OverlapPoint among about 200 colliders laid out like a stretch of track: twenty
// blocks of ten walls and one crystal each, the walls children of their block.
#include <benchmark/benchmark.h>

#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

namespace {
using namespace engine;

constexpr int kBlocks = 20;

struct Track {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    std::vector<GameObject*> blocks;

    Track() {
        Scene& scene = engine.scene();
        for (int b = 0; b < kBlocks; ++b) {
            GameObject& block = scene.CreateObject("Block" + std::to_string(b));
            block.transform().localPosition = {0, 10.0f * static_cast<float>(b), 0};
            blocks.push_back(&block);
            for (int w = 0; w < 5; ++w) {
                const float y = -4.0f + 2.0f * static_cast<float>(w);
                for (float side : {-1.0f, 1.0f}) {
                    GameObject& wall = scene.CreateObject("Wall", &block);
                    wall.tag = "background";
                    wall.transform().localPosition = {side * 3.0f, y, 0};
                    if (w % 2 == 0) {
                        wall.AddComponent<BoxCollider2D>()->size = {1.5f, 1.0f};
                    } else {
                        wall.AddComponent<PolygonCollider2D>()->points = {{-1, -0.5f}, {1, -0.5f}, {0, 0.8f}};
                    }
                }
            }
            GameObject& crystal = scene.CreateObject("Crystal", &block);
            crystal.tag = "cristal";
            crystal.layer = 3;
            crystal.AddComponent<CircleCollider2D>()->radius = 0.3f;
        }
        Physics2D::OverlapPoint({0, 0});  // builds every collider once
    }
};

// The dot's four probes around a point that walks up the track, hitting walls, a crystal and
// open space in turn.
void BM_OverlapPoint(benchmark::State& state) {
    Track track;
    float y = 0;
    int found = 0;
    for (auto _ : state) {
        for (Vector2 probe : {Vector2(2.5f, y + 0.05f), Vector2(0.05f, y), Vector2(0, y - 0.05f), Vector2(-3, y)})
            found += Physics2D::OverlapPoint(probe, -257) != nullptr;
        y = y > 10.0f * kBlocks ? 0 : y + 0.37f;
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_OverlapPoint);

// The same query after one block moved (recycled to the top of the track): its colliders are
// moved before the query.
void BM_OverlapPointAfterABlockMoved(benchmark::State& state) {
    Track track;
    int next = 0;
    float top = 10.0f * kBlocks;
    for (auto _ : state) {
        track.blocks[static_cast<std::size_t>(next)]->transform().localPosition.y = top;
        top += 10.0f;
        next = (next + 1) % kBlocks;
        benchmark::DoNotOptimize(Physics2D::OverlapPoint({3, top - 14.0f}, -257));
    }
}
BENCHMARK(BM_OverlapPointAfterABlockMoved);

}  // namespace

BENCHMARK_MAIN();
