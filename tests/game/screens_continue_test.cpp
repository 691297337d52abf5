// The continue offer: its draining time line, the paid continuation and the ways out.
#include "screens_fixture.h"

#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "game/core/GameCore.h"
#include "game/core/GeneratorLevel.h"
#include "game/screens/ContinueGUI.h"
#include "game/screens/GUIManager.h"

#include <gtest/gtest.h>

namespace screens_test {
namespace {
using Mode = GUIManager::GameMode;

// Every test starts from a launched scene and opens the offer through a real death. The line
// starts at 0.75 and loses 0.1 per second, which gives the 7.5 s that the tests count with.
class ContinueOffer : public ScreensTest {
protected:
    void SetUp() override { Launch(); }
    void OpenOffer(int cristals) {
        core().set_user_cristals(cristals);
        DieAwayFromStart();
        ASSERT_TRUE(IsActive("Canvas/Continue"));
        // These 0.3 s already drain the line, so tests that time its end must subtract them.
        Seconds(0.3);  // shown
    }
    float Line() const { return offer().line->fillAmount(); }
};

TEST_F(ContinueOffer, WithNoPressItClosesAfterSevenAndAHalfSecondsAndTheGameOverFollows) {
    OpenOffer(0);
    // 0.3 s at 0.1 per second takes 0.03 off, leaving 0.72.
    EXPECT_NEAR(Line(), 0.75f - 0.3f * 0.1f, 0.005f);
    // Brings the offer to 7.4 s, just short of its end, with about 0.01 of the line left.
    Seconds(7.5 - 0.3 - 0.1);
    EXPECT_FALSE(gui().isFadeActive) << "the offer still stands";
    EXPECT_GT(Line(), 0.0f);
    // Now at 7.6 s: the line has run out and the fade has begun, but the game-over screen opens
    // only later in that fade.
    Seconds(0.2);
    EXPECT_EQ(Line(), 0.0f);
    EXPECT_TRUE(gui().isFadeActive);
    EXPECT_EQ(gui().fadeDir, +1);
    EXPECT_FALSE(IsActive("Canvas/GameOver"));
    Seconds(0.27);
    EXPECT_TRUE(IsActive("Canvas/GameOver"));
    EXPECT_EQ(gui().game_mode, Mode::GAMEOVER);
    EXPECT_FALSE(IsActive("Canvas/Continue")) << "its hide ended";
}

TEST_F(ContinueOffer, ExactlyFiveCrystalsBuyTheContinuation) {
    OpenOffer(5);
    Click("Canvas/Continue/Btn");
    EXPECT_EQ(core().user_cristals(), 0);
    // The fallback -1 tells a stored balance of 0 from one that was never written.
    EXPECT_EQ(store().GetInt("gold", -1), 0);
    EXPECT_EQ(TextOf("Canvas/PlayPanel/Cristals/Count"), "0");
    EXPECT_EQ(gui().game_mode, Mode::MENU);
    EXPECT_TRUE(core().isGameLoaded) << "the run is laid out again";
    EXPECT_TRUE(generator().isContinueUse);
    Seconds(0.5);
    EXPECT_FALSE(IsActive("Canvas/Continue"));
    EXPECT_FALSE(gui().isFadeActive);
}

TEST_F(ContinueOffer, TooFewCrystalsStopTheLineAndNoThanksStillEndsTheOffer) {
    OpenOffer(4);
    Click("Canvas/Continue/Btn");
    EXPECT_TRUE(offer().isPause);
    EXPECT_EQ(core().user_cristals(), 4);
    const float stopped = Line();
    // Longer than the whole 7.5 s, so a line that was still draining would have closed the offer
    // by now.
    Seconds(10);
    EXPECT_EQ(Line(), stopped);
    EXPECT_TRUE(IsActive("Canvas/Continue"));
    EXPECT_EQ(gui().game_mode, Mode::CONTINUE);

    Click("Canvas/Continue/NoThanks");
    Seconds(0.3);
    EXPECT_TRUE(IsActive("Canvas/GameOver"));
    EXPECT_FALSE(IsActive("Canvas/Continue"));
    EXPECT_EQ(core().user_cristals(), 4);
}

TEST_F(ContinueOffer, TheLikeVariantShowsItsPicturesIgnoresItsButtonAndDrains) {
    OpenOffer(20);
    // With 20 crystals the price of 5 is covered, so the unchanged balance below shows that the
    // button is ignored in this variant, not that the money fell short.
    offer().InitContinue(true);
    EXPECT_EQ(offer().desc->sprite, offer().like_text);
    EXPECT_EQ(offer().line->sprite, offer().like_line_time);
    EXPECT_EQ(offer().btn->sprite, offer().like_btn);
    offer().ActionBtn();
    EXPECT_FALSE(offer().isPause);
    EXPECT_EQ(core().user_cristals(), 20);
    Seconds(7.6);
    // Either sign will do: the fade may still be running or may already have opened the game-over
    // screen.
    EXPECT_TRUE(gui().isFadeActive || IsActive("Canvas/GameOver"));

    offer().InitContinue(false);
    EXPECT_EQ(offer().desc->sprite, offer().video_text);
    EXPECT_EQ(offer().line->sprite, offer().video_line_time);
    EXPECT_EQ(offer().btn->sprite, offer().video_btn);
}

TEST_F(ContinueOffer, ANewOfferStartsUnpausedAndFull) {
    OpenOffer(4);
    offer().ActionBtn();  // pauses the line
    ASSERT_TRUE(offer().isPause);
    gui().ShowContinue();
    EXPECT_FALSE(offer().isPause);
    EXPECT_NEAR(Line(), 0.75f, 0.002f);
    Seconds(1);
    // One line takes 0.1 off in a second, 0.75 to 0.65. If the paused line had gone on beside the
    // new one, the result would be 0.55.
    EXPECT_NEAR(Line(), 0.65f, 0.005f) << "one time line, not two";
}

TEST_F(ContinueOffer, AnAcceptedOfferTakesNoFurtherPresses) {
    OpenOffer(10);
    offer().ActionBtn();
    // 10 crystals would pay twice, so a second charge would show as 0 instead of 5.
    offer().ActionBtn();
    EXPECT_EQ(core().user_cristals(), 5) << "charged once";
    offer().Close();
    EXPECT_FALSE(gui().isFadeActive) << "the continued run goes on";
    EXPECT_EQ(gui().game_mode, Mode::MENU);
}

TEST_F(ContinueOffer, AClosedOfferSellsNoContinuation) {
    OpenOffer(10);
    Click("Canvas/Continue/NoThanks");
    // Pressed while the offer is still playing its hide, with enough crystals to pay: only the
    // fact that it was closed can refuse the purchase.
    Click("Canvas/Continue/Btn");
    EXPECT_EQ(core().user_cristals(), 10);
    EXPECT_FALSE(generator().isContinueUse);
    Seconds(0.3);
    EXPECT_TRUE(IsActive("Canvas/GameOver"));
    EXPECT_EQ(gui().game_mode, Mode::GAMEOVER);
}

}  // namespace
}  // namespace screens_test
