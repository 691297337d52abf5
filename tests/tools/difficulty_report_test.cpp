// The difficulty tool's reckoning: a seed's result survives being kept in a file, and the runs a
// goal takes are counted from every run of the sample taken as a player's first.
#include "Report.h"
#include "Sample.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(DifficultyResults, AreKeptAndReadBackWhole) {
    difficulty::SeedResult r;
    r.profile = "casual";
    r.seed = 17;
    r.height = 123.5f;
    r.score = 150;
    r.cristals = 12;
    r.cristalsKept = 7;
    r.progress = 23;
    r.cheapestSkin = 10;
    r.ended = true;
    r.frames = 9000;
    r.seconds = 1.25;
    r.blocks.passed = {0, 4, 7};
    r.blocks.ends = {{7, 2.5f}};
    const std::optional<difficulty::SeedResult> back = difficulty::Decode(difficulty::Encode(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->profile, r.profile);
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->height, r.height);
    EXPECT_EQ(back->score, r.score);
    EXPECT_EQ(back->cristals, r.cristals);
    EXPECT_EQ(back->cristalsKept, r.cristalsKept);
    EXPECT_EQ(back->progress, r.progress);
    EXPECT_EQ(back->cheapestSkin, r.cheapestSkin);
    EXPECT_EQ(back->blocks.passed, r.blocks.passed);
    ASSERT_EQ(back->blocks.ends.size(), 1u);
    EXPECT_EQ(back->blocks.ends[0].block, 7);
    EXPECT_EQ(back->blocks.ends[0].speed, 2.5f);
    EXPECT_FALSE(difficulty::Decode("casual 17 123.5")) << "a line cut short";
}

TEST(RunsToReach, CountsSuccessiveRunsFromEveryStart) {
    struct Case {
        std::vector<int> gains;
        int target;
        std::optional<int> runs;
    } cases[] = {
        {{50, 50, 50}, 100, 2},
        {{100, 0, 0, 0}, 100, 2},   // 1, 4, 3 and 2 runs from the four starts: the median is 2
        {{30, 30, 30}, 100, std::nullopt},  // the whole sample falls short
        {{5}, 0, 0},
        {{}, 10, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(difficulty::RunsToReach(c.gains, c.target), c.runs) << c.target;
}

TEST(DifficultyFigures, CountTheFirstSpeedUpAndTheKeptCrystalsPerPlayer) {
    std::vector<difficulty::SeedResult> results(4);
    const float heights[] = {5, 9.9f, 10, 40};
    for (std::size_t i = 0; i < results.size(); ++i) {
        results[i].profile = "novice";
        results[i].ended = true;
        results[i].height = heights[i];
        results[i].cristals = 4;
        results[i].cristalsKept = 3;
        results[i].progress = 25;
        results[i].cheapestSkin = 10;
        results[i].blocks.ends = {{1, 2.0f}};
    }
    const difficulty::Figures f = difficulty::Gather(results, 9);
    EXPECT_EQ(f.profile, "novice");
    EXPECT_EQ(f.reachedSpeedUp, 2);
    EXPECT_DOUBLE_EQ(f.cristalsKept, 3.0);
    EXPECT_EQ(f.runsToUnlock, 4);
    EXPECT_EQ(f.runsToSkin, 4);
    EXPECT_EQ(f.blocks[1].failures, 4);
}

}  // namespace
