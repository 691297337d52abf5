// Each engine owns its run state: which engine is current, its clock and random source, and the
// single instances of its scene.
#include "engine/data/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/scene/Registry.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace {
using namespace engine;

// Registers itself as its engine's single instance, as the game's managers do.
class Keeper : public Component {
public:
    // The test looks the instance up straight after AddComponent, with no frame between, so this
    // must have run by then.
    void Awake() override { SetSingle(this); }
};
ENGINE_REGISTER(Keeper, "Keeper") {}

// Notes, every frame, which engine runs it and that engine's time and a random draw.
class FrameProbe : public Component {
public:
    std::vector<Engine*> engines;
    std::vector<double> times;
    std::vector<int> draws;
    void Update() override {
        // TryCurrent gives null when no engine is current, so a frame run without one would show
        // in the list.
        engines.push_back(Engine::TryCurrent());
        times.push_back(Time::time());
        draws.push_back(Random::Range(0, 1000000));
    }
};

TEST(EngineContext, OnlyAFrameOrAScopeMakesAnEngineCurrent) {
    HeadlessPlatform platform;
    Engine outer{platform};
    EXPECT_EQ(Engine::TryCurrent(), nullptr) << "making an engine does not make it current";
    // The static clock belongs to the current engine; with none there is no time to give, and it
    // throws.
    EXPECT_THROW(Time::deltaTime(), std::logic_error);
    {
        EngineScope scope{outer};
        EXPECT_EQ(&Engine::Current(), &outer);
        HeadlessPlatform innerPlatform;
        Engine inner{innerPlatform};
        auto* probe = inner.scene().CreateObject("Probe").AddComponent<FrameProbe>();
        // The inner engine runs its frames while the outer one is current. It has to make itself
        // current for each frame and then put back what it found, not clear it.
        inner.RunFrames(2);
        EXPECT_THAT(probe->engines, ::testing::ElementsAre(&inner, &inner));
        EXPECT_EQ(&Engine::Current(), &outer) << "the frame gives the previous engine back";
    }
    EXPECT_EQ(Engine::TryCurrent(), nullptr);
}

// No scope is opened here: each Frame makes its own engine current. The frames alternate, so a
// shared clock or generator would mix the two engines' times and draws.
TEST(EngineContext, TwoEnginesKeepTheirOwnClockAndRandomSource) {
    HeadlessPlatform fast{1.0f / 32.0f}, slow{1.0f / 64.0f};  // exact in binary floats
    Engine a{fast}, b{slow};
    a.random().Seed(1);
    b.random().Seed(2);
    auto* probeA = a.scene().CreateObject("Probe").AddComponent<FrameProbe>();
    auto* probeB = b.scene().CreateObject("Probe").AddComponent<FrameProbe>();
    for (int i = 0; i < 3; ++i) {
        a.Frame();
        b.Frame();
    }
    // Bare generators with the same seeds give the expected draws. They match only if a frame
    // takes one number from its own engine's source and nothing else draws from it.
    Pcg32 alone1(1), alone2(2);
    std::vector<int> expected1, expected2;
    for (int i = 0; i < 3; ++i) expected1.push_back(alone1.Range(0, 1000000)), expected2.push_back(alone2.Range(0, 1000000));
    EXPECT_EQ(probeA->draws, expected1);
    EXPECT_EQ(probeB->draws, expected2);
    // Three steps of 1/32 add up exactly in binary, so the times can be compared without a
    // tolerance.
    EXPECT_EQ(probeA->times.back(), 3.0 / 32.0);
    EXPECT_EQ(probeB->times.back(), 3.0 / 64.0);
}

TEST(EngineContext, AMissingSingleInstanceIsAnErrorNamingTheTypeAndTheScene) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("engine-context-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // scene is loaded.
    std::ofstream(root / "scenes" / "bare.json") << R"({"objects": [{"name": "Nothing"}]})";
    // The resource root outlives the engine, so it is saved here and put back at the end for the
    // tests that follow.
    const auto oldRoot = Resources::Root();
    Resources::SetRoot(root);

    HeadlessPlatform platform;
    Engine engine{platform};
    EngineScope scope{engine};
    engine.scene().Load("scenes/bare");
    try {
        Single<Keeper>();
        ADD_FAILURE() << "no error for a missing instance";
    } catch (const MissingSingle& e) {
        // The scene is named by the path passed to Load, not by its file on disk.
        EXPECT_STREQ(e.what(), "the scene has no Keeper (scenes/bare)");
    }
    // The lookup for callers that can do without the instance: null where Single throws.
    EXPECT_EQ(FindSingle<Keeper>(), nullptr);

    GameObject& kept = engine.scene().CreateObject("Keeper");
    Keeper* keeper = kept.AddComponent<Keeper>();
    EXPECT_EQ(&Single<Keeper>(), keeper);
    engine.scene().Destroy(kept);
    // The lookup comes a frame after Destroy, so this says nothing about a lookup made between the
    // two.
    engine.Frame();
    EXPECT_THROW(Single<Keeper>(), MissingSingle) << "a destroyed instance counts as absent";

    Resources::SetRoot(oldRoot);
    std::filesystem::remove_all(root);
}

}  // namespace
