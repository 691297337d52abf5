// Two engines in one process keep their runs apart: each, with its own seed and data folder, ends
// in the same state when their frames are interleaved as when it runs alone.
#include "driver/Autoplay.h"
#include "driver/StateHash.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

constexpr int kFrames = 1500;  // about 25 s of play: runs, a game over, a restart

// One session of the game's scene on a headless engine, played by the bot.
class Session {
public:
    Session(std::uint32_t seed, const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / ("two-engines-" + name + "-" + std::to_string(::getpid()))),
          autoplay_(engine_, bot::BotSettings{}, seed) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine_.SetDataDirectory(folder_);
        engine_.random().Seed(seed);
        const engine::EngineScope scope(engine_);
        engine_.scene().Load("scenes/game");
    }
    ~Session() { std::filesystem::remove_all(folder_); }

    void Step() { autoplay_.Frame(); }
    std::string State() { return driver::DescribeState(engine_); }

private:
    std::filesystem::path folder_;
    engine::HeadlessPlatform platform_{1.0f / 60.0f};
    engine::Engine engine_{platform_};
    driver::Autoplay autoplay_;
};

std::string RunAlone(std::uint32_t seed, const std::string& name) {
    Session session(seed, name);
    for (int i = 0; i < kFrames; ++i) session.Step();
    return session.State();
}

TEST(TwoEngines, InterleavedFramesEndAsEachRunAlone) {
    const std::string aloneA = RunAlone(1, "a"), aloneB = RunAlone(2, "b");
    ASSERT_NE(aloneA, aloneB) << "two seeds should play two different sessions";
    ASSERT_EQ(aloneA.find("total 0\n"), std::string::npos) << "the bot should have scored:\n" << aloneA;

    Session a(1, "a"), b(2, "b");
    // Interleaved and out of step: b runs two frames for each of a's until it is done.
    for (int doneA = 0, doneB = 0; doneA < kFrames || doneB < kFrames;) {
        if (doneA < kFrames) a.Step(), ++doneA;
        for (int i = 0; i < 2 && doneB < kFrames; ++i) b.Step(), ++doneB;
    }
    EXPECT_EQ(a.State(), aloneA);
    EXPECT_EQ(b.State(), aloneB);
}

}  // namespace
