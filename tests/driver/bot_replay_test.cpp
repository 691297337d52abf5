// A session the bot plays, recorded, then replayed in the same test: the replay ends in the same
// state. The recording also shows how the bot touched: at a finger's pace, never a jump.
#include "driver/Autoplay.h"
#include "driver/Recorder.h"
#include "driver/Replay.h"
#include "driver/StateHash.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <stdlib.h>

#include <filesystem>
#include <optional>

namespace {

constexpr int kFrameLimit = 60000;

void OpenGame(engine::Engine& engine) { engine.scene().Load("scenes/game"); }

TEST(BotSession, ReplaysToTheSameStateAndTouchesAtAFingersPace) {
    std::string folder = (std::filesystem::temp_directory_path() / "bot_replay_XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    std::optional<driver::Recording> recording;
    std::uint64_t recorded = 0;
    bot::BotSettings settings;
    settings.takeContinue = false;
    {
        engine::HeadlessPlatform platform;
        engine::Engine engine(platform);
        engine.random().Seed(11);
        engine.SetDataDirectory(folder);
        driver::Recorder recorder(engine, 11, "this build");
        {
            const engine::EngineScope scope{engine};
            OpenGame(engine);
        }
        driver::Autoplay autoplay(engine, settings, 11);
        // One whole run, the game-over screen, and into the next run.
        int frames = 0;
        while (autoplay.runsFinished() < 1 && frames < kFrameLimit) autoplay.Frame(), ++frames;
        for (int i = 0; i < 300; ++i) autoplay.Frame();
        ASSERT_EQ(autoplay.runsFinished(), 1) << "no run ended in " << kFrameLimit << " frames";
        recorded = driver::StateHash(engine);
        recording = recorder.recording();
    }
    std::filesystem::remove_all(folder);

    const driver::ReplayResult replay = driver::Replay(*recording, "bot session", "this build", OpenGame);
    EXPECT_EQ(replay.frames, recording->frames.size());
    EXPECT_EQ(driver::StateHashText(replay.stateHash), driver::StateHashText(recorded));

    // 1080x1920 pixels show 16 units: the finger moves no faster than its speed plus the scroll.
    const float pixelsPerUnit = 1920.0f / 16;
    const float scroll = 4.0f;
    std::optional<engine::Vector2> last;
    int moves = 0;
    for (const driver::RecordedFrame& f : recording->frames)
        for (const engine::TouchEvent& t : f.touches) {
            if (t.phase == engine::TouchPhase::Moved && last) {
                ++moves;
                ASSERT_LE(glm::length(t.position - *last) / pixelsPerUnit, (settings.fingerSpeed + scroll) * f.duration)
                    << "a jump at move " << moves;
            }
            last = t.phase == engine::TouchPhase::Ended ? std::nullopt : std::optional(t.position);
        }
    EXPECT_GT(moves, 1000);
}

TEST(BotSession, ARecordingOfAnotherBuildIsRefused) {
    driver::Recording recording;
    recording.build = "0000000000000001";
    try {
        driver::Replay(recording, "old.rec", "0000000000000002", OpenGame);
        FAIL() << "a recording of another build was replayed";
    } catch (const driver::RecordingError& e) {
        EXPECT_STREQ(e.what(), "recording old.rec was made by another build: its resources are 0000000000000001, "
                               "this build's are 0000000000000002");
    }
}

}  // namespace
