// Saved progress: what a launch loads, what each change writes, and the skin list's text form,
// including damaged lists.
#include "core_fixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/core/ContentCounts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {
using core_test::CoreGame;

// The list of a new player: 2 marks the skin that is worn, 1 one that is bought, 0 one that is
// neither. Exactly one entry holds 2.
std::vector<int> Default() {
    std::vector<int> list(content::kSkinCount, 0);
    list[0] = 2;
    return list;
}

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Each line ends with a newline, so a search can also ask where a log line ends.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

TEST(SavedProgress, AFreshInstallStartsFromNothingWithTheFirstSkinWorn) {
    CoreGame game;
    game.Launch();
    EXPECT_EQ(game.core().user_cristals(), 0);
    EXPECT_EQ(game.core().user_best_score, 0);
    EXPECT_EQ(game.core().user_total_score, 0);
    EXPECT_EQ(game.core().user_last_donate_level, 0);
    EXPECT_EQ(game.core().progress_open_block(), 0);
    // A missing key counts as a new player and gives the default list without an error, unlike a
    // stored empty text, which is reported as damage.
    EXPECT_EQ(game.saves().listDumpLevels, Default());
    EXPECT_EQ(game.generator().current_user_skin.get(), &game.skin(0));
    EXPECT_EQ(game.CristalsText(), "0");
    EXPECT_FALSE(game.store().HasKey("LevelsComplete")) << "not written until a skin changes";
    EXPECT_FALSE(game.store().HasKey("score"));
    EXPECT_TRUE(game.store().HasKey("gold")) << "the properties write back what they load";
    EXPECT_TRUE(game.store().HasKey("level_opened_progress"));
    EXPECT_TRUE(game.Logged(engine::LogLevel::Error).empty()) << Joined(game.Logged(engine::LogLevel::Error));
}

TEST(SavedProgress, ALaunchLoadsEveryStoredValue) {
    CoreGame game;
    game.store().SetInt("gold", 17);
    game.store().SetInt("score", 40);
    game.store().SetInt("total_score", 300);
    game.store().SetInt("level_opened", 2);
    // Over the limit of 100, so the load has to clamp it. Unlike the count of unlocked blocks, the
    // clamped value is written back.
    game.store().SetInt("level_opened_progress", 250);
    // Shorter than the thirty skins on purpose; the 2 at index 2 decides which skin is worn after
    // the load.
    game.store().SetString("LevelsComplete", "1,0,2,");
    game.Launch();
    EXPECT_EQ(game.core().user_cristals(), 17);
    EXPECT_EQ(game.CristalsText(), "17");
    EXPECT_EQ(game.core().user_best_score, 40);
    EXPECT_EQ(game.core().user_total_score, 300);
    EXPECT_EQ(game.core().user_last_donate_level, 2);
    EXPECT_EQ(game.core().progress_open_block(), 100);
    EXPECT_EQ(game.store().GetInt("level_opened_progress"), 100) << "the clamped value is saved";
    EXPECT_EQ(game.generator().current_user_skin.get(), &game.skin(2));
    EXPECT_EQ(game.saves().GetMaxOpenLevel(), 2);
    // Joined puts a newline after each line, so this matches only where a log line ends with the
    // stored list.
    EXPECT_EQ(Joined(game.Logged(engine::LogLevel::Info)).find("1,0,2,\n") != std::string::npos, true)
        << "the stored list is logged";
}

// A damaged count of unlocked blocks: the base blocks are always loaded, no more than the
// game-over screen's twelve unlockable ones, and the store keeps what it held.
TEST(SavedProgress, AStoredCountOfUnlockedBlocksOutOfRangeIsPinned) {
    struct Case {
        // 12 is the highest count allowed and passes unchanged; 13 is the first one over it and -4
        // lies under the range. The largest int would overflow if the base blocks were added
        // before it is pinned.
        int stored, used;
    } cases[] = {{12, 12}, {-4, 0}, {13, 12}, {std::numeric_limits<int>::max(), 12}};
    for (const Case& c : cases) {
        CoreGame game;
        game.store().SetInt("level_opened", c.stored);
        game.Launch();
        EXPECT_EQ(game.core().user_last_donate_level, c.used) << c.stored;
        // The pinned count decides what is loaded: a stored 13 gives the same total as 12, and -4
        // gives the base blocks alone.
        EXPECT_EQ(game.Track().size() + game.Pool().size(), static_cast<std::size_t>(c.used + content::kBaseBlocks)) << c.stored;
        EXPECT_EQ(game.store().GetInt("level_opened"), c.stored) << "a load writes nothing back";
        const std::vector<std::string> errors = game.Logged(engine::LogLevel::Error);
        // An error is expected only where pinning changed the value. The assertion stops the test
        // on a mismatch, before the first error is looked at.
        ASSERT_EQ(errors.size(), c.stored == c.used ? 0u : 1u) << c.stored << "\n" << Joined(errors);
        if (!errors.empty()) {
            EXPECT_NE(errors[0].find("\"level_opened\" holds " + std::to_string(c.stored)), std::string::npos)
                << errors[0];
        }
    }
}

struct Skins : ::testing::Test {
    CoreGame game;
    void SetUp() override { game.Launch(); }
    // Reads the text straight from the store, so the tests check what was written and not only the
    // list in memory.
    std::string Stored() { return game.store().GetString("LevelsComplete"); }
};

TEST_F(Skins, SelectingASkinKeepsTheOldOneBought) {
    // Saving state 2 does two things: skin 4 becomes the worn one, and skin 0, worn until now,
    // falls back to 1 so that it stays bought.
    game.saves().SaveSkins(4, 2);
    std::vector<int> expected = Default();
    expected[0] = 1;
    expected[4] = 2;
    EXPECT_EQ(game.saves().listDumpLevels, expected);
    // Each entry takes two characters, a digit and its comma, so ten characters cover skins 0 to 4
    // and all thirty make 60.
    EXPECT_EQ(Stored().substr(0, 10), "1,0,0,0,2,");
    EXPECT_EQ(Stored().size(), 60u) << "thirty entries, each followed by a comma";
    EXPECT_EQ(Stored().back(), ',');
}

TEST_F(Skins, BuyingASkinChangesOnlyItsEntry) {
    // State 1 touches one entry only, so the 2 of the worn skin must stay at the front of the
    // text.
    game.saves().SaveSkins(7, 1);
    std::vector<int> expected = Default();
    expected[7] = 1;
    EXPECT_EQ(game.saves().listDumpLevels, expected);
    EXPECT_EQ(Stored(), "2,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,");
}

TEST_F(Skins, AnIndexBeyondTheListSavesNothing) {
    // The count itself is the first index past the end, and -1 the first one before the start.
    // Each refused call logs one error and leaves both the list and the store as they were.
    game.saves().SaveSkins(content::kSkinCount, 1);
    game.saves().SaveSkins(-1, 2);
    EXPECT_EQ(game.saves().listDumpLevels, Default());
    EXPECT_FALSE(game.store().HasKey("LevelsComplete"));
    EXPECT_EQ(game.Logged(engine::LogLevel::Error).size(), 2u);
}

TEST(SavedProgress, ProgressAndSkinsLastAcrossLaunches) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "driftline_core_save_test";
    // Anything left by an earlier run would be loaded as saved progress, so the folder starts out
    // empty.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // The inner block ends the first game before the second one opens the same folder, so the
        // values can reach it only through what was stored.
        CoreGame game(folder);
        game.Launch();
        game.core().set_user_cristals(12);
        game.saves().SaveSkins(5, 1);
        // Wearing skin 5 also takes the 2 from skin 0, which is why the second game finds entry 0
        // at 1.
        game.saves().SaveSkins(5, 2);
        game.saves().SaveScore(81);
    }
    {
        CoreGame game(folder);
        game.Launch();
        EXPECT_EQ(game.core().user_cristals(), 12);
        EXPECT_EQ(game.core().user_best_score, 81);
        EXPECT_EQ(game.generator().current_user_skin.get(), &game.skin(5));
        EXPECT_EQ(game.saves().listDumpLevels[0], 1);
        EXPECT_EQ(game.dot()->spr->sprite, game.skin(5).skin_img->sprite) << "the dot wears it";
    }
    std::filesystem::remove_all(folder);
}

// Stored lists as the store holds them, against the store's thirty skins.
TEST(SavedSkinList, ReadsTextFormsAndRepairsDamage) {
    // An empty piece is skipped without an error, so "2,1,,0," counts three entries, while "x"
    // counts as an entry and becomes 0. Short lists are filled up with zeros to 30; a longer one
    // keeps its 31.
    struct Case {
        std::string stored;
        std::vector<int> head;  // the first entries after the load
        std::size_t size;
        // With several entries at 2 the last one is worn: "0,1,2,1,2," gives 4 and leaves both at
        // 2. If none is worn, or the worn index has no skin, entry 0 is set to 2.
        int worn;               // the skin index worn
        std::vector<std::string> errors;  // a piece of each error line, in order
    } cases[] = {
        {"2,1,,0,", {2, 1, 0, 0}, 30, 0, {"3 entries for 30 skins"}},
        {"1,0,0,2,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,", {1, 0, 0, 2, 1}, 30, 3, {}},
        {"2,x,1,", {2, 0, 1}, 30, 0, {"entry 1 \"x\" is not a decimal integer", "3 entries for 30 skins"}},
        {"0,0,1,", {2, 0, 1, 0}, 30, 0, {"3 entries for 30 skins", "no skin is worn"}},
        {"", {2, 0}, 30, 0, {"0 entries for 30 skins", "no skin is worn"}},
        {"0," + Repeat("1,", 29) + "2,", {2, 1, 1}, 31, 0,
         {"31 entries for 30 skins", "worn index 30 has no skin", "no skin is worn"}},
        {"0,1,2,1,2,", {0, 1, 2, 1, 2}, 30, 4, {"5 entries for 30 skins"}},
        // No skin state: such a skin could never be bought nor shown.
        {"2,-1,7,1,", {2, 0, 0, 1}, 30, 0,
         {"entry 1 holds -1, which is no skin state", "entry 2 holds 7, which is no skin state", "4 entries for 30 skins"}},
    };
    for (const Case& c : cases) {
        CoreGame game;
        game.store().SetString("LevelsComplete", c.stored);
        game.Launch();
        const std::vector<int>& list = game.saves().listDumpLevels;
        // An assertion, because the next check steps into the list by the length of `head` and
        // must not run past its end.
        ASSERT_EQ(list.size(), c.size) << c.stored;
        EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + static_cast<long>(c.head.size())), c.head) << c.stored;
        EXPECT_EQ(game.generator().current_user_skin.get(), &game.skin(c.worn)) << c.stored;
        const std::vector<std::string> errors = game.Logged(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), c.errors.size()) << c.stored << "\n" << Joined(errors);
        // Errors are compared one by one in the order they were logged: damaged entries first,
        // then the number of entries, then the worn skin.
        for (std::size_t i = 0; i < errors.size(); ++i)
            EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << errors[i];
        EXPECT_EQ(game.store().GetString("LevelsComplete"), c.stored) << "a load writes nothing back";
    }
}

}  // namespace
