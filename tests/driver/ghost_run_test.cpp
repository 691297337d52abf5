// The ghost of the best run beside the bot's own: shown or hidden, a kept ghost changes nothing
// of the run it is shown beside, and the state hash leaves the kept ghost out.
#include "driver/Autoplay.h"
#include "driver/StateHash.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/StoreService.h"
#include "game/core/LaunchChoices.h"
#include "game/effects/GhostRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr std::uint32_t kSeed = 4;
constexpr int kFrameLimit = 60000;

struct Session {
    std::string runLine;
    std::uint64_t hash = 0;
    std::string keptGhost;  // the store's ghost at the end
    int framesShown = 0;    // frames the ghost's dot was on screen
};

// One bot run on a fresh store, with `ghost` kept beforehand when given, shown or hidden.
Session Play(const std::optional<std::string>& ghost, bool shown) {
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.random().Seed(kSeed);
    if (ghost) engine.Get<engine::StoreService>().store().SetString(GhostRun::kRunKey, *ghost);
    engine.Get<LaunchChoices>().ghostShown = shown;
    {
        const engine::EngineScope scope{engine};
        engine.scene().Load("scenes/game");
    }
    bot::BotSettings settings;
    settings.takeContinue = false;
    driver::Autoplay autoplay(engine, settings, kSeed);
    Session s;
    engine::GameObject* look = engine.scene().Find("GameCore/Ghost/Look");
    for (int frame = 0; autoplay.runsFinished() < 1 && frame < kFrameLimit; ++frame) {
        autoplay.Frame();
        if (look && look->activeSelf()) ++s.framesShown;
    }
    for (const driver::AutoplayRun& run : autoplay.TakeRuns()) s.runLine = driver::FormatRun(run);
    s.hash = driver::StateHash(engine);
    s.keptGhost = engine.Get<engine::StoreService>().store().GetString(GhostRun::kRunKey);
    return s;
}

TEST(GhostRun, AKeptGhostChangesNothingOfTheRunBesideIt) {
    const Session first = Play(std::nullopt, true);
    ASSERT_FALSE(first.runLine.empty()) << "the run did not end";
    ASSERT_FALSE(first.keptGhost.empty()) << "a first run that scored is a new best and is kept";
    EXPECT_EQ(first.framesShown, 0) << "a ghost was shown with none kept";

    const std::optional<GhostTrace> trace = DecodeGhost(first.keptGhost);
    ASSERT_TRUE(trace.has_value());
    EXPECT_GT(trace->samples.size(), 100u);

    // The same track again, its own ghost beside it: shown for most of the run, hidden by the setting.
    for (const bool shown : {true, false}) {
        const Session again = Play(first.keptGhost, shown);
        EXPECT_EQ(again.runLine, first.runLine) << (shown ? "shown" : "hidden");
        EXPECT_EQ(driver::StateHashText(again.hash), driver::StateHashText(first.hash));
        if (shown)
            EXPECT_GT(again.framesShown, 1000);
        else
            EXPECT_EQ(again.framesShown, 0);
    }
}

}  // namespace
