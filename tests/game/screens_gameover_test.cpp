// The game-over screen: scores, the unlock bar with its price, purchases and the unlock itself.
#include "screens_fixture.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ContentCounts.h"
#include "game/core/GameCore.h"
#include "game/core/LevelBlock.h"
#include "game/effects/ArrowAlphaEffect.h"
#include "game/effects/SoundController.h"
#include "game/screens/GUIManager.h"
#include "game/screens/GameOverGUI.h"

#include <gmock/gmock.h>

namespace screens_test {
namespace {

// Drives the game-over screen through its unlock bar: play or a purchase adds progress, the bar
// fills toward it, and a full bar unlocks the next block and starts again from zero. Open puts the
// state into the core before it ends a run, because the screen takes that state in while it opens.
// The mask covers the missing part of the bar, so a fill of 1 is an empty bar and 0 a full one.
// Stored progress changes at once while the mask moves over later frames, so tests read the core
// right after an action and the mask some seconds later.
class GameOverScreen : public ScreensTest {
protected:
    // Real time follows game time, so that the half-second guard between purchases is deterministic.
    GameOverScreen() {
        // The source reads the engine's own clock, so Seconds(0.3) moves real time by 0.3 s too,
        // however fast the test itself runs.
        engine.clock().SetRealtimeSource([this] { return 100.0 + engine.clock().time(); });
    }
    void SetUp() override { Launch(); }

    // Designated initialisers let a test name just the values it cares about; the defaults
    // describe a player with no progress, no crystals and nothing unlocked.
    struct Start {
        int progress = 0;
        int fromGame = 0;  // progress_open_block_from_game
        int lastFromGame = 0;
        int cristals = 0;
        int unlocked = 0;  // user_last_donate_level
    };
    // The values go in before the run ends, since the opening screen moves progress from play into
    // the bar and clears it. It may be called again over a screen that is still open, as the
    // purchase loop does: the new run end lays the screen out afresh.
    void Open(const Start& s) {
        core().set_progress_open_block(s.progress);
        core().progress_open_block_from_game = s.fromGame;
        core().last_progress_open_block_from_game = s.lastFromGame;
        core().set_user_cristals(s.cristals);
        core().user_last_donate_level = s.unlocked;
        EndRunWithScore(0);
        ASSERT_TRUE(IsActive("Canvas/GameOver"));
    }
    // The covered share of the bar: 0.6 means that 40 of 100 points are reached.
    float Mask() const { return gameOver().maska_tr->fillAmount(); }
    // The marker moves 2.2 units a point from an offset of 25 points, so progress 90 puts it at
    // 2.2 * 115 = 253.
    float MarkerY() const { return gameOver().line_tr->transform().localPosition.y; }
    std::string Price() const { return gameOver().cristal_price_txt->text; }
    // A press on the purchase button, once the fader no longer covers it.
    void Buy() {
        while (gui().isFadeActive) Frames(1);
        Click("Canvas/GameOver/BuyProgress");
    }
    // Looks through the whole scene by block id, so it finds a block wherever the generator keeps
    // it.
    bool BlockInPool(int id) {
        for (LevelBlock* block : engine.scene().FindObjectsOfType<LevelBlock>(true))
            if (block->id_block == id) return true;
        return false;
    }
    // There is one picture for each unlockable block, so the list's size is also the count at
    // which nothing is left to unlock.
    int Blocks() const { return static_cast<int>(gameOver().listTracs.size()); }
};

// The cases fit one crystal for every full five points still missing, at most 5: at 76 the missing
// 24 points cost 4, at 50 the missing 50 would cost 10 but are capped at 5, and from 96 on the
// rest is free. The values sit on both sides of each step to catch a rounding change.
TEST_F(GameOverScreen, ThePriceFallsAsTheBarNearsFull) {
    Open({});
    struct Case {
        int progress, price;
    } cases[] = {{0, 5}, {50, 5}, {75, 5}, {76, 4}, {80, 4}, {81, 3}, {85, 3}, {86, 2},
                 {90, 2}, {91, 1}, {95, 1}, {96, 0}, {99, 0}, {100, 0}};
    for (const Case& c : cases) {
        // InitParams redraws the screen from the core, so the cases need no new run end.
        core().set_progress_open_block(c.progress);
        gameOver().InitParams();
        EXPECT_EQ(Price(), std::to_string(c.price)) << c.progress;
        EXPECT_FLOAT_EQ(Mask(), (100 - c.progress) / 100.0f) << c.progress;
        EXPECT_FLOAT_EQ(MarkerY(), 2.2f * static_cast<float>(c.progress + 25)) << c.progress;
    }
}

TEST_F(GameOverScreen, ProgressFromPlayIsAddedAtOnceAndTheBarFillsASecondLater) {
    // Both amounts from play count: 90 + 5 + 25 = 120, which is cut to 100.
    Open({.progress = 90, .fromGame = 5, .lastFromGame = 25, .cristals = 3});
    EXPECT_FLOAT_EQ(Mask(), 0.1f) << "the bar shows the progress before this run";
    EXPECT_FLOAT_EQ(MarkerY(), 253.0f);
    EXPECT_EQ(core().progress_open_block(), 100) << "20 points are lost";
    EXPECT_EQ(store().GetInt("level_opened_progress", -1), 100);
    EXPECT_EQ(core().progress_open_block_from_game, 0);
    EXPECT_EQ(core().last_progress_open_block_from_game, 0);
    EXPECT_EQ(Price(), "0");
    EXPECT_TRUE(gameOver().IsInvoking("WaitForAnim"));

    // Still inside the one-second wait. After it the mask falls from 0.1 to 0 at 0.5 a second, so
    // the unlock comes at about 1.2 s and the next check at 1.3 s finds it done.
    Seconds(0.9);
    EXPECT_FLOAT_EQ(Mask(), 0.1f);
    EXPECT_EQ(core().user_last_donate_level, 0);
    Seconds(0.4);
    EXPECT_EQ(Mask(), 0.0f);
    EXPECT_EQ(core().user_last_donate_level, 1);
    EXPECT_EQ(store().GetInt("level_opened", -1), 1);
    EXPECT_EQ(core().progress_open_block(), 0);
    EXPECT_EQ(store().GetInt("level_opened_progress", -1), 0);
    EXPECT_EQ(Price(), "5");
    EXPECT_TRUE(IsActive("Canvas/GameOver/NewSegment"));
    EXPECT_EQ(Played(&SoundController::open_block_clip), 1);
    EXPECT_TRUE(BlockInPool(content::kBaseBlocks)) << "the first unlockable block joins the track's pool";
    EXPECT_EQ(core().user_cristals(), 3) << "progress from play is free";
}

// A kill between two separate commits would empty the bar without unlocking the block.
TEST_F(GameOverScreen, AnUnlockCommitsItsSpentProgressAndItsBlockInOneCommit) {
    // Here 90 + 25 is cut to 100, so the unlock follows without a purchase. The listener is set
    // after Open to keep the writes of the opening out of the list.
    Open({.progress = 90, .lastFromGame = 25});
    std::vector<std::string> heard;
    store().SetWriteListener([&heard](engine::StoreWriteStage stage, const engine::StoreWrite& write) {
        heard.push_back((stage == engine::StoreWriteStage::Pending ? "pending " : "committed ") + std::string(write.key));
    });
    Seconds(1.3);
    // The listener holds a reference to the local list, so it is removed before that list goes out
    // of scope.
    store().SetWriteListener({});
    // The order matters: both keys are pending before either is committed. Two separate commits
    // would give pending, committed, pending, committed.
    EXPECT_EQ(heard, (std::vector<std::string>{"pending level_opened_progress", "pending level_opened",
                                               "committed level_opened_progress", "committed level_opened"}));
    EXPECT_EQ(store().GetInt("level_opened", -1), 1);
    EXPECT_EQ(store().GetInt("level_opened_progress", -1), 0);
}

TEST_F(GameOverScreen, AFullBarWhoseUnlockWasCutShortUnlocksAtTheNextOpening) {
    Open({.progress = 90, .lastFromGame = 25});
    ASSERT_EQ(core().progress_open_block(), 100);
    while (gui().isFadeActive) Frames(1);
    // The restart comes within the one-second wait, so the hidden screen must drop its pending
    // animation. The two seconds that follow would be enough for the unlock if it did not.
    Click("Canvas/GameOver/Restart");  // before the bar has filled
    Seconds(2);
    ASSERT_FALSE(IsActive("Canvas/GameOver"));
    EXPECT_EQ(core().user_last_donate_level, 0);
    EXPECT_EQ(store().GetInt("level_opened_progress", -1), 100);

    // No new progress comes from play this time; the stored 100 alone has to start the animation.
    // The bar is already full, so the unlock follows right after the one-second wait.
    EndRunWithScore(0);
    EXPECT_TRUE(gameOver().IsInvoking("WaitForAnim"));
    Seconds(1.1);
    EXPECT_EQ(core().user_last_donate_level, 1);
    EXPECT_EQ(store().GetInt("level_opened", -1), 1);
    EXPECT_EQ(core().progress_open_block(), 0);
    EXPECT_TRUE(IsActive("Canvas/GameOver/NewSegment"));
}

TEST_F(GameOverScreen, NoProgressFromPlayMeansNoAnimation) {
    Open({.progress = 40});
    EXPECT_FALSE(gameOver().IsInvoking("WaitForAnim"));
    Seconds(2);
    EXPECT_FLOAT_EQ(Mask(), 0.6f);
    EXPECT_FLOAT_EQ(MarkerY(), 143.0f);
    EXPECT_EQ(core().progress_open_block(), 40);
}

// A purchase adds 25 points cut to 100, so 75 is the lowest start that fills the bar and 99 wastes
// 24 of them. The cost is the price at the old progress, and the two free cases show that a price
// of 0 buys as well. Starting with two blocks unlocked shows that the count goes up by one, to 3.
TEST_F(GameOverScreen, APurchaseReachingHundredUnlocksTheNextBlock) {
    struct Case {
        int progress, cristals, cost;
    } cases[] = {{80, 4, 4}, {96, 0, 0}, {99, 3, 0}, {75, 5, 5}};
    for (const Case& c : cases) {
        Open({.progress = c.progress, .cristals = c.cristals, .unlocked = 2});
        Buy();
        EXPECT_EQ(core().user_cristals(), c.cristals - c.cost) << c.progress;
        EXPECT_EQ(store().GetInt("gold", -1), c.cristals - c.cost) << c.progress;
        EXPECT_EQ(TextOf("Canvas/PlayPanel/Cristals/Count"), std::to_string(c.cristals - c.cost));
        EXPECT_EQ(core().progress_open_block(), 100) << c.progress;
        // Unlike progress from play, a purchase fills the bar without the one-second wait. The
        // longest fill here, from 75, takes 0.25 / 0.5 = 0.5 s.
        Seconds(1.0);
        EXPECT_EQ(core().user_last_donate_level, 3) << c.progress;
        EXPECT_EQ(store().GetInt("level_opened", -1), 3) << c.progress;
        EXPECT_EQ(core().progress_open_block(), 0) << c.progress;
        EXPECT_EQ(Price(), "5") << c.progress;
        EXPECT_TRUE(IsActive("Canvas/GameOver/NewSegment")) << c.progress;
        EXPECT_TRUE(BlockInPool(11)) << c.progress;
    }
}

TEST_F(GameOverScreen, AProgressPurchaseBelowHundredRedrawsTheBarAtItsNewProgress) {
    Open({.progress = 25, .cristals = 7});
    Buy();
    EXPECT_EQ(core().user_cristals(), 2);
    EXPECT_EQ(core().progress_open_block(), 50);
    // The mask has to go from 0.75 to 0.5, which takes half a second: at 0.2 s it is still on its
    // way, at 0.6 s it has stopped.
    Seconds(0.2);
    EXPECT_GT(Mask(), 0.5f) << "the bar grows at half its length a second";
    Seconds(0.4);
    EXPECT_FLOAT_EQ(Mask(), 0.5f);
    EXPECT_FLOAT_EQ(MarkerY(), 165.0f);
    EXPECT_EQ(Price(), "5");
    EXPECT_FALSE(IsActive("Canvas/GameOver/NewSegment"));
    EXPECT_EQ(core().user_last_donate_level, 0);
}

TEST_F(GameOverScreen, TooFewCrystalsBuyNothing) {
    // The price at 50 is 5, one more than the player has.
    Open({.progress = 50, .cristals = 4});
    Buy();
    Seconds(1);
    EXPECT_EQ(core().user_cristals(), 4);
    EXPECT_EQ(core().progress_open_block(), 50);
    EXPECT_FLOAT_EQ(Mask(), 0.5f);
}

TEST_F(GameOverScreen, PressesWithinHalfASecondOfAPurchaseAreIgnored) {
    Open({.progress = 0, .cristals = 20});
    Buy();
    // The second press comes 0.3 s after the purchase and is dropped. The third comes more than
    // 0.6 s after it and counts, which also shows that an ignored press does not restart the
    // guard.
    Seconds(0.3);
    Buy();
    EXPECT_EQ(core().user_cristals(), 15);
    EXPECT_EQ(core().progress_open_block(), 25);
    Seconds(0.3);
    Buy();
    EXPECT_EQ(core().user_cristals(), 10);
    EXPECT_EQ(core().progress_open_block(), 50);
}

TEST_F(GameOverScreen, AfterAnUnlockTheBarStaysFullUntilTheNextPurchaseEmptiesIt) {
    // The first purchase costs 4 of the 9 crystals and leaves 5, just the price of the next one at
    // progress 0.
    Open({.progress = 80, .cristals = 9});
    Buy();
    Seconds(1.0);
    ASSERT_EQ(core().user_last_donate_level, 1);
    Seconds(2);
    EXPECT_EQ(Mask(), 0.0f) << "full, with the notice";
    EXPECT_TRUE(IsActive("Canvas/GameOver/NewSegment"));

    Buy();
    EXPECT_EQ(core().user_cristals(), 0);
    EXPECT_EQ(core().progress_open_block(), 25);
    // The core is back at 0 while the bar still looks full, so the purchase has to set the mask to
    // 1 before it moves down to 0.75. Otherwise the bar would run backwards from full.
    EXPECT_GT(Mask(), 0.95f) << "emptied first";
    Seconds(1);
    EXPECT_FLOAT_EQ(Mask(), 0.75f);
    EXPECT_FALSE(IsActive("Canvas/GameOver/NewSegment"));
}

TEST_F(GameOverScreen, TheNextBlocksPictureShowsAndFadesAfterItsUnlock) {
    // The unlocked count doubles as the index of the next picture: with three blocks unlocked,
    // listTracs[3] is on show.
    Open({.progress = 80, .cristals = 4, .unlocked = 3});
    engine::Image& view = *gameOver().next_level_view;
    EXPECT_EQ(view.sprite, gameOver().listTracs[3]);
    EXPECT_EQ(view.color, (engine::Color{1, 1, 1, 1}));
    Buy();
    Seconds(0.5);  // the bar fills 0.2 in 0.4 s, then the unlock
    ASSERT_EQ(core().user_last_donate_level, 4);
    Seconds(0.4);
    EXPECT_LE(view.color.a, 0.3f);
    EXPECT_GT(view.color.a, 0.25f);
    EXPECT_EQ(view.sprite, gameOver().listTracs[3]) << "the picture of the block just unlocked";
}

TEST_F(GameOverScreen, AfterAnUnlockTheCardShowsTheBlockOpenInFullColourOverItsFadingPicture) {
    Open({.progress = 80, .cristals = 9, .unlocked = 3});
    engine::Image& unlocked = *gameOver().unlocked_view;
    auto lockClosed = [&] { return gameOver().circle_unlock->gameObject().activeSelf(); };
    EXPECT_FALSE(unlocked.gameObject().activeSelf());
    EXPECT_TRUE(lockClosed());
    EXPECT_FALSE(gameOver().lock_open->activeSelf());
    Buy();
    Seconds(1.0);
    ASSERT_EQ(core().user_last_donate_level, 4);
    EXPECT_LE(gameOver().next_level_view->color.a, 0.3f) << "the picture below still fades";
    EXPECT_TRUE(unlocked.gameObject().activeInHierarchy());
    EXPECT_EQ(unlocked.sprite, gameOver().listTracs[3]);
    EXPECT_EQ(unlocked.color, (engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(lockClosed());
    EXPECT_TRUE(gameOver().lock_open->activeInHierarchy());
    // The next purchase takes the bar up again towards the next, locked block.
    Seconds(0.6);
    Buy();
    EXPECT_FALSE(unlocked.gameObject().activeSelf());
    EXPECT_TRUE(lockClosed());
    EXPECT_FALSE(gameOver().lock_open->activeSelf());
}

TEST_F(GameOverScreen, TheCardOfAnUnlockIsLockedAgainWhenTheScreenOpensAgain) {
    Open({.progress = 99, .cristals = 0});
    Buy();
    Seconds(1);
    ASSERT_TRUE(gameOver().unlocked_view->gameObject().activeSelf());
    EndRunWithScore(0);
    EXPECT_FALSE(gameOver().unlocked_view->gameObject().activeSelf());
    EXPECT_TRUE(gameOver().circle_unlock->gameObject().activeSelf());
    EXPECT_FALSE(gameOver().lock_open->activeSelf());
}

TEST_F(GameOverScreen, TheNoticeOfAnUnlockIsGoneWhenTheScreenOpensAgain) {
    Open({.progress = 99, .cristals = 0});
    Buy();
    Seconds(1);
    ASSERT_TRUE(IsActive("Canvas/GameOver/NewSegment"));
    // Opening again draws from the core: progress 0 gives a full mask, and the count of 1 moves
    // the picture on to listTracs[1].
    EndRunWithScore(0);
    EXPECT_FALSE(IsActive("Canvas/GameOver/NewSegment"));
    EXPECT_EQ(Mask(), 1.0f);
    EXPECT_EQ(gameOver().next_level_view->sprite, gameOver().listTracs[1]);
}

TEST_F(GameOverScreen, WithEveryBlockUnlockedNoProgressIsTaken) {
    // With the count at the list's size there is no next picture to index. The core's progress is
    // set to 100 whatever it was, yet the mask covers the whole bar, so the two do not match here
    // as they do elsewhere.
    Open({.progress = 30, .fromGame = 10, .cristals = 50, .unlocked = Blocks()});
    EXPECT_EQ(Price(), "0");
    EXPECT_EQ(core().progress_open_block(), 100);
    EXPECT_EQ(core().progress_open_block_from_game, 0);
    EXPECT_EQ(Mask(), 1.0f);
    EXPECT_FALSE(IsActive("Canvas/GameOver/Progress/Marker"));
    EXPECT_FALSE(IsActive("Canvas/GameOver/NewSegment"));
    EXPECT_TRUE(IsActive("Canvas/GameOver/FinishLevels"));
    Buy();
    // A granted piece has to be refused as well as a purchase, and neither may start the unlock
    // animation.
    gameOver().MapOpenVideoRecive();
    Seconds(2);
    EXPECT_EQ(core().user_cristals(), 50);
    EXPECT_EQ(core().user_last_donate_level, Blocks());
    EXPECT_FALSE(gameOver().IsInvoking("WaitForAnim"));
}

// A count of -1 cannot index the pictures, so the old picture stays and an error gives the value.
// The bar and purchases do not depend on the picture and go on working: 50 + 25 = 75 for 5
// crystals.
TEST_F(GameOverScreen, ANegativeCountOfUnlockedBlocksShowsNoPictureAndSaysSo) {
    engine::Image& view = *gameOver().next_level_view;
    const engine::Sprite before = view.sprite;
    Open({.progress = 50, .cristals = 5, .unlocked = -1});
    EXPECT_EQ(view.sprite, before);
    EXPECT_EQ(Price(), "5");
    EXPECT_FLOAT_EQ(Mask(), 0.5f);
    EXPECT_THAT(LogLines(engine::LogLevel::Error), ::testing::Contains(::testing::HasSubstr("is -1")));
    Buy();
    EXPECT_EQ(core().user_cristals(), 0);
    EXPECT_EQ(core().progress_open_block(), 75);
}

TEST_F(GameOverScreen, AGrantedPieceIsFreeAndNeedsNoPause) {
    Open({.progress = 0, .cristals = 8});
    // This call alone adds nothing; the 25 points come with MapOpenVideoRecive. Two of those in a
    // row both count, so the guard between purchases does not apply to them.
    gameOver().MapOpenVideo();
    EXPECT_EQ(core().progress_open_block(), 0);
    gameOver().MapOpenVideoRecive();
    gameOver().MapOpenVideoRecive();
    EXPECT_EQ(core().progress_open_block(), 50);
    EXPECT_EQ(core().user_cristals(), 8);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(Mask(), 0.5f);
}

}  // namespace
}  // namespace screens_test
