// The bot's soak setting on the real game: a run is ended at a wall soon after the press, the
// first run is still played to its end, and each run goes through the screens to the next.
#include "driver/Autoplay.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace {

constexpr int kFrameLimit = 60000;

TEST(SoakRuns, EndAtAWallAfterTheirStretchWhileTheFirstIsPlayedOut) {
    std::string folder = (std::filesystem::temp_directory_path() / "soak_runs_XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    bot::BotSettings settings;
    settings.playSeconds = 2;
    settings.fullRunEvery = 3;
    std::vector<int> framesPerRun;
    std::vector<driver::AutoplayRun> runs;
    {
        engine::HeadlessPlatform platform;
        engine::Engine engine(platform);
        engine.random().Seed(5);
        engine.SetDataDirectory(folder);
        {
            const engine::EngineScope scope{engine};
            engine.scene().Load("scenes/game");
        }
        driver::Autoplay autoplay(engine, settings, 5);
        int frames = 0, total = 0;
        while (autoplay.runsFinished() < 4 && total < kFrameLimit) {
            autoplay.Frame();
            ++frames, ++total;
            for (driver::AutoplayRun& run : autoplay.TakeRuns()) {
                runs.push_back(std::move(run));
                framesPerRun.push_back(std::exchange(frames, 0));
            }
        }
    }
    std::filesystem::remove_all(folder);
    ASSERT_EQ(runs.size(), 4u) << "only " << runs.size() << " runs ended in " << kFrameLimit << " frames";
    // Run 1 is played out (a whole run climbs for minutes); runs 2 and 3 end within their stretch
    // of play, its steering into the wall and the screens, a continuation included; run 4 is played out.
    EXPECT_GT(runs[0].run.height, 100.0f);
    EXPECT_GT(runs[3].run.height, 100.0f);
    for (int i : {1, 2}) {
        EXPECT_EQ(runs[static_cast<std::size_t>(i)].run.cause, "wall") << "run " << i + 1;
        EXPECT_LT(runs[static_cast<std::size_t>(i)].run.height, 40.0f) << "run " << i + 1;
        EXPECT_LT(framesPerRun[static_cast<std::size_t>(i)], 1500) << "run " << i + 1;  // a played-out run: 20,000
    }
}

}  // namespace
