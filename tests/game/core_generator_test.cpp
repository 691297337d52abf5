// The track generator: loading the unlocked blocks, laying out new and continued runs, and
// extending the track as the camera climbs.
#include "core_fixture.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "game/core/LaunchChoices.h"
#include "game/effects/ArrowAlphaEffect.h"
#include "game/effects/SoundController.h"
#include "game/screens/GameOverGUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
using core_test::CoreGame;
using Resp = GeneratorLevel::RespawnPosition;

// The list's own order is kept, so comparing the result with {0, 10, 20} checks both the heights
// and that the track runs from bottom to top.
std::vector<float> Heights(const std::vector<LevelBlock*>& blocks) {
    std::vector<float> heights;
    for (const LevelBlock* b : blocks) heights.push_back(b->GetPosBlock());
    return heights;
}

// Walks the info log from its newest line back and takes the first one made only of digits. The
// test for an empty line is needed because all_of holds for an empty range and std::stoi throws on
// empty text. Without such a line the result is -1, which no pool size can equal.
int LastLoggedCount(const CoreGame& game) {
    const std::vector<std::string> lines = game.Logged(engine::LogLevel::Info);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (!line->empty() && std::all_of(line->begin(), line->end(), ::isdigit)) return std::stoi(*line);
    return -1;
}

TEST(GeneratorLoading, LoadsTheBaseBlocksAndOnePerUnlockedBlock) {
    struct Case {
        // `unlocked` is the stored count and `loaded` the blocks expected in all: nine base blocks
        // plus one for each unlocked one, so 3 gives 12.
        int unlocked, loaded;
    } cases[] = {{0, 9}, {3, 12}};
    for (const Case& c : cases) {
        CoreGame game;
        // With 0 the key is not written at all, so the first case also covers a store that has
        // never held the count.
        if (c.unlocked) game.store().SetInt("level_opened", c.unlocked);
        game.Launch();
        // Laying a block takes it out of the pool, so only the sum of track and pool counts
        // everything that was loaded.
        EXPECT_EQ(game.Track().size() + game.Pool().size(), static_cast<std::size_t>(c.loaded)) << c.unlocked;
        EXPECT_EQ(LastLoggedCount(game), c.loaded) << "the pool's size is logged";
        std::set<int> ids;
        // The search has to include inactive objects, because the blocks waiting in the pool are
        // switched off.
        for (LevelBlock* b : game.engine.scene().FindObjectsOfType<LevelBlock>(true)) ids.insert(b->id_block);
        EXPECT_EQ(ids.size(), static_cast<std::size_t>(c.loaded)) << "each template once";
        // A set is sorted, so its last entry is the highest id. Together with the size check this
        // pins the ids: for 12 blocks, 12 different ids with 11 as the highest.
        EXPECT_EQ(*ids.rbegin(), c.loaded - 1);
    }
}

TEST(GeneratorLoading, NumbersWithoutATemplateAreSkipped) {
    CoreGame game;
    game.Launch();
    // Measured after the launch, so the test sees only what the extra load adds, however many
    // blocks the launch itself brought in.
    const std::size_t pool = game.Pool().size();
    game.generator().LoadLevelsFromResources(20, 23);  // only block 20 exists
    ASSERT_EQ(game.Pool().size(), pool + 1);
    EXPECT_EQ(game.Pool().back()->id_block, 20);
    EXPECT_EQ(LastLoggedCount(game), static_cast<int>(pool + 1)) << "the pool's size is logged";
}

// A resource folder like the game's whose LevelPrefabs also hold a block file that is not JSON.
class BrokenBlockResources {
public:
    // Mirrors the real resource folder with symbolic links. LevelPrefabs is made as a directory of
    // its own, so that one file in it can differ while the real folder stays untouched. The old
    // root is remembered first, since the destructor has to put it back.
    explicit BrokenBlockResources(int brokenNumber) : real_(engine::Resources::Root()) {
        namespace fs = std::filesystem;
        // The process id keeps test programs that run side by side apart; a folder left by an
        // earlier process with the same id is cleared first.
        root_ = fs::temp_directory_path() / ("driftline-broken-block-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "LevelPrefabs");
        for (const auto& entry : fs::directory_iterator(real_))
            if (entry.path().filename() != "LevelPrefabs") fs::create_symlink(entry.path(), root_ / entry.path().filename());
        const std::string broken = "level_block_" + std::to_string(brokenNumber) + ".json";
        // The broken block's name must not be linked here: opening a link for writing would
        // overwrite the real file it points to.
        for (const auto& entry : fs::directory_iterator(real_ / "LevelPrefabs"))
            if (entry.path().filename() != broken)
                fs::create_symlink(entry.path(), root_ / "LevelPrefabs" / entry.path().filename());
        // The text stops where a value should follow, so parsing must fail. The stream is a
        // temporary, closed at the end of this statement, so the file is complete before the root
        // is switched.
        std::ofstream(root_ / "LevelPrefabs" / broken) << "{ \"name\": ";
        engine::Resources::SetRoot(root_);
    }
    // The root goes back before the folder is deleted, so it never names a missing folder.
    // Deleting removes the links themselves, not the files they point to.
    ~BrokenBlockResources() {
        engine::Resources::SetRoot(real_);
        std::filesystem::remove_all(root_);
    }

private:
    std::filesystem::path real_, root_;
};

// Number 21 has no block in the game, so no earlier load has kept a parsed copy of it.
TEST(GeneratorLoading, ABrokenBlockFileIsLeftOutWithAnError) {
    // Declared before the game, so the root is already switched when the game is built and is
    // switched back only after the game is gone.
    BrokenBlockResources resources(21);
    CoreGame game;
    game.Launch();
    const std::size_t pool = game.Pool().size();
    game.generator().LoadLevelsFromResources(20, 22);
    ASSERT_EQ(game.Pool().size(), pool + 1) << "block 20 is loaded, block 21 left out";
    EXPECT_EQ(game.Pool().back()->id_block, 20);
    const std::vector<std::string> errors = game.Logged(engine::LogLevel::Error);
    // Both pieces must stand in the same line: the resource name as the loader was asked for it,
    // and the file name with the parser's reason.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
        return line.find("\"LevelPrefabs/level_block_21\" cannot be loaded") != std::string::npos &&
               line.find("level_block_21.json: /: invalid JSON") != std::string::npos;
    })) << ::testing::PrintToString(errors);
}

TEST(GeneratorLoading, TheFirstRunWaitsForTheSavedProgress) {
    CoreGame game;
    game.Load();
    game.Frames(1);
    EXPECT_NE(game.generator().current_user_skin.get(), nullptr) << "the saved progress is loaded first";
    EXPECT_FALSE(game.core().isGameLoaded) << "the generator looks again only after 0.1 s";
    game.Frames(7);
    EXPECT_TRUE(game.core().isGameLoaded);
}

// Each test starts with a launched game whose first run is laid out. Tests that go through several
// cases declare a local `game`, which hides this one and gives every case a fresh state.
struct Laid : ::testing::Test {
    CoreGame game;
    void SetUp() override { game.Launch(); }
    // The progress step with the camera at `height`.
    void StepAt(float height) {
        // The camera must be moved first, because the progress step picks the current block from
        // its height.
        game.core().SetPosCamera(height);
        game.generator().UpdateProgress();
    }
    // Comparing floats exactly works here because the heights are small multiples of 10. Only the
    // track is searched, so a block back in the pool is not found and the result is null.
    LevelBlock* BlockAt(float height) {
        for (LevelBlock* b : game.Track())
            if (b->GetPosBlock() == height) return b;
        return nullptr;
    }
};

TEST_F(Laid, ANewRunStartsOnTheStartBlockWithTwoOthersAbove) {
    const auto track = game.Track();
    ASSERT_EQ(Heights(track), (std::vector<float>{0, 10, 20}));
    EXPECT_EQ(track[0]->id_block, 0);
    EXPECT_TRUE(track[0]->isStartBlock);
    EXPECT_FALSE(track[1]->isStartBlock);
    EXPECT_FALSE(track[2]->isStartBlock);
    // A drawn block leaves the pool, so one layout cannot hold the same block twice.
    EXPECT_NE(track[1]->id_block, track[2]->id_block);
    for (const LevelBlock* b : game.Pool()) EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(game.dot()->GetPosUser().x, 0);
    EXPECT_EQ(game.dot()->GetPosUser().y, -1);
    EXPECT_EQ(game.CameraHeight(), 0);
    EXPECT_EQ(game.ScoreText(), "0 m");
    EXPECT_TRUE(game.generator().IsCurrentLevelStart()) << "no block was current yet";
}

TEST_F(Laid, TheTrackGrowsFromTheSecondChangeOfTheCurrentBlock) {
    // Kept now, because BlockAt can no longer find this block once it has left the track.
    LevelBlock* start = BlockAt(0);
    StepAt(5);
    EXPECT_TRUE(game.generator().IsCurrentLevelStart()) << "at exactly 5 the lower block stays current";
    // Blocks stand 10 apart and the current one changes halfway: 5.5 makes the block at 10
    // current, the first change. At 15.5 the block at 20 takes over, so 30 is added and 0 dropped;
    // 16 still belongs to 20.
    StepAt(5.5f);
    EXPECT_FALSE(game.generator().IsCurrentLevelStart());
    EXPECT_EQ(Heights(game.Track()), (std::vector<float>{0, 10, 20})) << "the first change adds nothing";
    StepAt(15.5f);
    EXPECT_EQ(Heights(game.Track()), (std::vector<float>{10, 20, 30}));
    EXPECT_FALSE(start->gameObject().activeSelf()) << "block 0 is back in the pool";
    EXPECT_FALSE(BlockAt(30)->isStartBlock);
    StepAt(16);
    EXPECT_EQ(Heights(game.Track()), (std::vector<float>{10, 20, 30})) << "no change, nothing added";
}

TEST_F(Laid, APoolOfStartBlocksOnlyGivesUpAndTheTrackIsNotExtended) {
    // Start blocks are passed over when a block is drawn, so flagging the whole pool leaves
    // nothing to draw. The block coming back from height 0 is the start block and does not help
    // either.
    for (LevelBlock* b : game.Pool()) b->isStartBlock = true;
    StepAt(5.5f);
    StepAt(15.5f);
    EXPECT_EQ(Heights(game.Track()), (std::vector<float>{10, 20}));
    // The two blocks left on the track are flagged as well, so the restart finds no candidate even
    // after they return. The start block is still laid, as it does not depend on the draw.
    for (LevelBlock* b : game.Track()) b->isStartBlock = true;
    game.generator().RestartGame();
    EXPECT_EQ(Heights(game.Track()), (std::vector<float>{0})) << "nothing could be drawn for 10 and 20";
}

TEST_F(Laid, PlayKeepsThreeBlocksStackedAheadOfTheCamera) {
    game.RemoveWalls();
    game.PressDot();
    for (int second = 0; second < 40; ++second) {
        game.Frames(64);
        const auto track = game.Track();
        ASSERT_EQ(track.size(), 3u) << second;
        // Blocks are reused, not made anew: one lost or added on the way between track and pool
        // would change the total of nine.
        EXPECT_EQ(track.size() + game.Pool().size(), 9u);
        EXPECT_EQ(track[1]->GetPosBlock() - track[0]->GetPosBlock(), 10);
        EXPECT_EQ(track[2]->GetPosBlock() - track[1]->GetPosBlock(), 10);
        EXPECT_GT(track[2]->GetPosBlock(), game.CameraHeight());
    }
    // Without this the loop would also pass on a track that never moved. Past 70 the top block
    // stands at 80 or higher, so at least six blocks were added to the opening three.
    EXPECT_GT(game.CameraHeight(), 70);
}

// A 9:21 screen sees 2.5 units more above the camera than a 9:16 one: the track is laid one block
// further ahead there, so the view's top edge stays under the laid track as the camera climbs.
TEST(GeneratorTallScreen, KeepsTheViewsTopEdgeUnderTheLaidTrack) {
    struct Case {
        engine::Vector2 screen;
        std::vector<float> laid;  // a new run's blocks
    } cases[] = {{{1080, 1920}, {0, 10, 20}}, {{1080, 2520}, {0, 10, 20, 30}}};
    for (const Case& c : cases) {
        CoreGame game;
        game.platform.SetScreenSize(c.screen);
        game.Launch();
        EXPECT_EQ(Heights(game.Track()), c.laid) << c.screen.y;
        if (c.screen.y == 1920) continue;  // at 9:16 the top edge may pass the track between steps
        game.RemoveWalls();
        game.PressDot();
        const float halfHeight = engine::Camera::main()->viewHalfHeight();
        for (int frame = 0; frame < 40 * 64; ++frame) {
            game.Frames(1);
            const float trackTop = game.Track().back()->GetPosBlock() + 5;
            ASSERT_GE(trackTop, game.CameraHeight() + halfHeight) << "frame " << frame;
        }
        EXPECT_GT(game.CameraHeight(), 70);
        EXPECT_EQ(game.Track().size(), 4u);
    }
}

// The daily track is the same for every player: the block laid ahead on a tall screen is the one a
// 9:16 screen lays a step later, from the same pool.
TEST(GeneratorTallScreen, TheDailyTrackIsTheSameBlocksOnATallerScreen) {
    auto track = [](engine::Vector2 screen) {
        CoreGame game;
        game.engine.Get<LaunchChoices>().day = "2026-12-31";
        game.engine.Get<LaunchChoices>().daily = true;
        game.platform.SetScreenSize(screen);
        game.Launch();
        std::map<float, int> laid;
        for (float height = 0.5f; height < 120; height += 10) {
            game.core().SetPosCamera(height);
            game.generator().UpdateProgress();
            for (LevelBlock* b : game.Track()) laid.emplace(b->GetPosBlock(), b->id_block);
        }
        return laid;
    };
    std::map<float, int> usual = track({1080, 1920}), tall = track({1080, 2520});
    ASSERT_EQ(tall.size(), usual.size() + 1) << "one block more ahead at the top";
    tall.erase(std::prev(tall.end()));
    EXPECT_EQ(tall, usual);
}

// A seed names a track: the blocks laid for seed 1 are pinned, so that a change of generator or of
// how the game draws from it shows here before it breaks every recorded run.
TEST(GeneratorSeed, SeedOneLaysTheSameBlocksEverywhere) {
    CoreGame game;
    // Seeding has to come before the launch, which already draws the two blocks above the start
    // block.
    game.engine.random().Seed(1);
    game.Launch();
    game.RemoveWalls();
    std::vector<int> laid;
    for (LevelBlock* block : game.Track()) laid.push_back(block->id_block);
    LevelBlock* top = game.Track().back();
    game.PressDot();
    for (int second = 0; second < 40 && laid.size() < 10; ++second) {
        game.Frames(64);
        // A new block on top means the track has grown. One look every 64 frames is enough only
        // while no more than one block is added in between. Block 5 appears twice in the expected
        // list because a block that has returned to the pool can be drawn again.
        if (game.Track().back() != top) laid.push_back((top = game.Track().back())->id_block);
    }
    EXPECT_EQ(laid, (std::vector<int>{0, 4, 5, 2, 8, 3, 7, 1, 6, 5}));
}

TEST_F(Laid, AContinuedRunStartsAgainOnTheBlockWhereTheRunEnded) {
    struct Case {
        // The border lies at 2 over the block's origin and belongs to the upper place: 1.9 puts
        // the dot at -5, 2.0 at 4.3, and a dot below the origin, -3, also at -5.
        float above;  // the dot's height over the current block's origin at the end
        float dot;
    } cases[] = {{1.9f, -5}, {2.0f, 4.3f}, {-3.0f, -5}};
    for (const Case& c : cases) {
        CoreGame game;
        game.Launch();
        // Camera height 10 makes the second block current, so it is the one the run ends on, and
        // the start block becomes the one before it.
        game.core().SetPosCamera(10);
        game.generator().UpdateProgress();
        const int ended = game.Track()[1]->id_block;
        game.generator().CalcRespawnPosition({0, 10 + c.above, 0});
        game.generator().ContinueGame();
        const auto track = game.Track();
        // The block the run ended on moves from 10 to 0 and the one before it to -10; two drawn
        // blocks follow at 10 and 20, so a continued run begins with four.
        ASSERT_EQ(Heights(track), (std::vector<float>{-10, 0, 10, 20})) << c.above;
        EXPECT_EQ(track[0]->id_block, 0) << "the block current before it is back below";
        EXPECT_EQ(track[1]->id_block, ended);
        EXPECT_NE(track[2]->id_block, 0);
        EXPECT_NE(track[3]->id_block, 0);
        EXPECT_FLOAT_EQ(game.dot()->GetPosUser().y, c.dot) << c.above;
        EXPECT_FLOAT_EQ(game.CameraHeight(), c.dot);
        EXPECT_TRUE(game.generator().isContinueUse);
        EXPECT_TRUE(game.core().isContinueGame);
        EXPECT_TRUE(game.core().isGameLoaded);
        EXPECT_EQ(game.Played(SoundController::MENU_SHOW), 1);
    }
}

TEST_F(Laid, WithoutACurrentBlockTheRespawnPlaceIsKept) {
    // No progress step has run, so no block is current. The height of 100 is far over the border
    // of 2 and would show if it were used anyway.
    game.generator().CalcRespawnPosition({0, 100, 0});
    game.generator().ContinueGame();
    EXPECT_FLOAT_EQ(game.dot()->GetPosUser().y, -5) << "still NONE, placed like BOTTOM";
}

TEST_F(Laid, RestartLaysOutANewRunWithItsPanelsAndSound) {
    // Everything up to the restart moves score, pulses, flags and camera away from their fresh
    // values, so that each reset checked below can be seen.
    game.core().SetScore(37, true);
    GameOverGUI& gameover = *game.gui().gui_gameover;
    gameover.circle_finish->timeAtCurve = 3;
    gameover.circle_unlock->timeAtCurve = 3;
    game.core().isContinueGame = true;
    game.generator().isContinueUse = true;
    StepAt(15.5f);
    game.generator().RestartGame();
    EXPECT_EQ(Heights(game.Track()), (std::vector<float>{0, 10, 20}));
    EXPECT_EQ(game.Track()[0]->id_block, 0);
    EXPECT_EQ(game.core().user_score, 0);
    EXPECT_EQ(game.ScoreText(), "0 m");
    EXPECT_FALSE(game.core().isContinueGame);
    EXPECT_FALSE(game.generator().isContinueUse);
    EXPECT_EQ(game.CameraHeight(), 0);
    EXPECT_EQ(game.dot()->GetPosUser().y, -1);
    for (const char* panel : {"Left", "Right", "Center"}) EXPECT_TRUE(game.panel(panel).IsTriggerSet("show")) << panel;
    EXPECT_FALSE(game.panel("Left").IsTriggerSet("hide"));
    EXPECT_EQ(game.Played(SoundController::MENU_SHOW), 1);
    EXPECT_EQ(gameover.circle_finish->timeAtCurve, 0) << "the game-over pulses start over";
    EXPECT_EQ(gameover.circle_unlock->timeAtCurve, 0);
}

TEST_F(Laid, ARunThatMayBeContinuedGetsTheOffer) {
    struct Case {
        // At camera 0 the run is still on its start block and gets no offer; at 10 it gets one,
        // unless it has been continued already.
        float camera;
        bool continued;
        bool offered;
    } cases[] = {{0, false, false}, {10, false, true}, {10, true, false}};
    for (const Case& c : cases) {
        CoreGame game;
        game.Launch();
        game.PressDot();
        game.Frames(1);
        game.core().SetPosCamera(c.camera);
        game.generator().UpdateProgress();
        game.generator().isContinueUse = c.continued;
        game.core().GameOver();
        // Exactly one of two things must happen: the offer, or the fade to the game-over screen.
        EXPECT_EQ(game.gui().game_mode == GUIManager::GameMode::CONTINUE, c.offered) << c.camera << c.continued;
        EXPECT_EQ(game.gui().isFadeActive && game.gui().fadeDir == 1, !c.offered) << "a fade to the game-over screen";
    }
}

// The block found current in the last run does not decide for a new run that ends on its start
// block before its own first progress step.
TEST_F(Laid, ANewRunEndingBeforeItsFirstProgressStepGetsNoOffer) {
    StepAt(10);
    // Makes sure the old run really left its start block; otherwise the check after the restart
    // would prove nothing.
    ASSERT_FALSE(game.generator().IsCurrentLevelStart());
    game.generator().RestartGame();
    EXPECT_TRUE(game.generator().IsCurrentLevelStart());
    game.PressDot();
    game.Frames(1);
    ASSERT_TRUE(game.core().isTake);
    game.core().GameOver();
    EXPECT_NE(game.gui().game_mode, GUIManager::GameMode::CONTINUE);
    EXPECT_TRUE(game.gui().isFadeActive && game.gui().fadeDir == 1) << "a fade to the game-over screen";
}

}  // namespace
