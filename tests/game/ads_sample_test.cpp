// The ads sample screen: its button layout, what each button sends, and its log lines.
#include "ads_fixture.h"

#include "engine/loop/Random.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/input/ImmediateGui.h"
#include "engine/scene/GameObject.h"
#include "game/ads/GuiExample.h"
#include "game/ads/PelnarManager.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

namespace ads_test {
namespace {
using Pelnar::Ads::GuiExample;
using Pelnar::Ads::PelnarManager;
using ::testing::ElementsAre;

// The sample screen started on a 1080x1920 screen: buttons 360x240.
class AdsSample : public AdsTest {
protected:
    void SetUp() override {
        sample = engine.scene().CreateObject("AdsSample").AddComponent<GuiExample>();
        // The first frame starts the component and draws its buttons. What that start-up sent or
        // logged is cleared next, so a test sees only the results of its own presses.
        engine.Frame();
        record.calls.clear();
        engine::Log::ClearRecorded();
    }
    // One click in the middle of a grid cell (column, row), delivered by the next frame's GUI pass.
    void Press(int column, int row) {
        // Cell (2, 3), for example, gives the point (900, 840), well inside the button that spans
        // 720 to 1080 and 720 to 960.
        engine.Get<engine::ImmediateGui>().QueueClick({column * 360.0f + 180, row * 240.0f + 120});
        engine.Frame();
    }

    GuiExample* sample = nullptr;
};

TEST_F(AdsSample, DrawsTenButtonsInTwoColumnsOfAThirdOfTheWidth) {
    // Listed in drawing order, the whole second column before the third. The left column stays
    // empty, and the third has gaps at rows 1 and 5.
    const std::vector<engine::DrawnButton> expected = {
        {{360, 0, 360, 240}, "Banner Show"},
        {{360, 240, 360, 240}, "Banner Hide"},
        {{360, 480, 360, 240}, "Set Bg"},
        {{360, 720, 360, 240}, "Set BgColor"},
        {{360, 960, 360, 240}, "Set Gravity"},
        {{720, 0, 360, 240}, "Inter Show"},
        {{720, 480, 360, 240}, "Reward Get Time"},
        {{720, 720, 360, 240}, "Reward Show"},
        {{720, 960, 360, 240}, "Reward Ignory Show"},
        {{720, 1440, 360, 240}, "Quit"},
    };
    const auto& drawn = engine.Get<engine::ImmediateGui>().drawnButtons();
    // Must stop the test on a mismatch, because the loop indexes drawn by the expected size.
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(drawn[i].label, expected[i].label);
        EXPECT_EQ(drawn[i].rect, expected[i].rect) << expected[i].label;
    }
}

TEST(AdsSampleLayout, ButtonSizesDropTheRemainderAndStayAfterTheScreenTurns) {
    // A size that does not divide evenly: 1000 / 3 gives 333 and 1001 / 8 gives 125. Quit, in
    // column 2 and row 6, then starts at 2 * 333 = 666 and 6 * 125 = 750.
    engine::HeadlessPlatform platform(1.0f / 60.0f, {1000, 1001});
    engine::Engine engine{platform};
    engine::EngineScope scope{engine};
    engine.scene().CreateObject("AdsSample").AddComponent<GuiExample>();
    engine.Frame();
    platform.SetScreenSize({1001, 1000});
    engine.Frame();
    const auto& drawn = engine.Get<engine::ImmediateGui>().drawnButtons();
    ASSERT_EQ(drawn.size(), 10u);
    EXPECT_EQ(drawn.back().rect, (engine::Rect{666, 750, 333, 125}));
}

// The first six cells hold buttons whose request is the same on every press; those with changing
// values have their own tests. The last four are the two gaps and two cells of the empty left
// column.
TEST_F(AdsSample, EachButtonSendsItsRequestAndEmptyPlacesSendNothing) {
    struct Case {
        int column, row;
        std::vector<std::string> sent;
    } cases[] = {
        {1, 0, {"BannerShow()"}},
        {1, 1, {"BannerHide()"}},
        {2, 0, {"InterstitialShow()"}},
        {2, 3, {"RewardShow(false, keyTest, valueTest)"}},
        {2, 4, {"RewardShow(true, keyTest, valueTest)"}},
        {2, 6, {"AppQuit()"}},
        {2, 1, {}},
        {2, 5, {}},
        {0, 0, {}},
        {0, 3, {}},
    };
    for (const auto& c : cases) {
        record.calls.clear();
        Press(c.column, c.row);
        EXPECT_EQ(record.calls, c.sent) << "cell " << c.column << ", " << c.row;
    }
}

TEST_F(AdsSample, SetBgTogglesFromFalse) {
    // The screen keeps the current value between presses. It starts at false and is flipped before
    // it is sent, so the first press sends true.
    Press(1, 2);
    Press(1, 2);
    Press(1, 2);
    EXPECT_THAT(record.calls,
                ElementsAre("BannerSetBackground(true)", "BannerSetBackground(false)", "BannerSetBackground(true)"));
}

TEST_F(AdsSample, SixGravityPressesWalkEveryGravityBackToBottom) {
    // The walk starts at Bottom, sent as 1, and each press moves on before sending. So 1 appears
    // last, after the five other values.
    for (int i = 0; i < 6; ++i) Press(1, 4);
    EXPECT_THAT(record.calls, ElementsAre("BannerSetGravity(5)", "BannerSetGravity(2)", "BannerSetGravity(0)",
                                          "BannerSetGravity(3)", "BannerSetGravity(4)", "BannerSetGravity(1)"));
}

TEST_F(AdsSample, BackgroundColourIsOneOfTheFiveAndEveryOneComesUp) {
    // A fixed seed makes the 60 picks the same on every run. With five evenly likely colours, a
    // given one would be missed by all 60 with a chance of 0.8^60, about one in 650,000.
    engine::Random::Seed(7);
    // The set drops repeats and sorts the texts, so the expected list is in text order, not in the
    // order the colours were sent.
    std::set<std::string> sent;
    for (int i = 0; i < 60; ++i) Press(1, 3);
    for (const auto& call : record.calls) sent.insert(call);
    EXPECT_THAT(sent, ElementsAre("BannerSetBackgroundColor(#0000FF)", "BannerSetBackgroundColor(#00FF00)",
                                  "BannerSetBackgroundColor(#7F7F7F)", "BannerSetBackgroundColor(#FF0000)",
                                  "BannerSetBackgroundColor(#FFEB04)"));
}

TEST_F(AdsSample, RewardShowTwiceSendsTwoRequestsAndLogsNothing) {
    Press(2, 3);
    Press(2, 3);
    EXPECT_THAT(record.calls,
                ElementsAre("RewardShow(false, keyTest, valueTest)", "RewardShow(false, keyTest, valueTest)"));
    // Sending a request writes no log line at any level; the outcome lines belong to the reward
    // callback.
    EXPECT_TRUE(engine::Log::Recorded().empty());
}

TEST_F(AdsSample, RewardCallbackFormWritesTheOutcome) {
    // Called directly, without a press, to check the text for both outcomes.
    sample->OnRewarded(true, "k", "v");
    sample->OnRewarded(false, "k2", "v2");
    EXPECT_THAT(LogLines(engine::LogLevel::Info),
                ElementsAre("REWARDED FINISH -> key=k value=v", "NOT SHOW REWARDED -> key=k2 value=v2"));
}

// Runs without AdsTest, so no recording client is installed and the answer is 0, not the 7 preset
// in ClientRecord. Log recording, which the fixture otherwise provides, has to be switched on and
// cleared by hand.
TEST(AdsSampleWithDummyClient, RewardGetTimeLogsTheDummysZero) {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::EngineScope scope{engine};
    engine::Log::StartRecording();
    engine::Log::ClearRecorded();
    engine.scene().CreateObject("AdsSample").AddComponent<GuiExample>();
    engine.Frame();
    // 900 / 360 and 600 / 240 both fall in the third place, so this is cell (2, 2), Reward Get
    // Time.
    engine.Get<engine::ImmediateGui>().QueueClick({900, 600});
    engine.Frame();
    engine::Log::StopRecording();
    std::vector<std::string> errors;
    // The button writes its result at error level, so only those lines are collected. They can
    // still be read after recording has stopped.
    for (const auto& line : engine::Log::Recorded())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    EXPECT_THAT(errors, ElementsAre("Reward get time to showing =0"));
}

TEST(AdsSampleScene, TheSampleSceneFileHoldsTheScreen) {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::EngineScope scope{engine};
    engine::LoadSceneFile(engine.scene(), "scenes/ads_sample");
    engine.Frame();
    // The ads manager must exist after one frame of the loaded scene, along with all ten buttons.
    EXPECT_NE(PelnarManager::getInstance(), nullptr);
    EXPECT_EQ(engine.Get<engine::ImmediateGui>().drawnButtons().size(), 10u);
}

// Its own fixture, without the SetUp of AdsSample, because here a manager has to exist before the
// sample screen is created.
class AdsSampleAfterTheGame : public AdsTest {};

TEST_F(AdsSampleAfterTheGame, AnExistingManagerIsDrivenAsItIs) {
    ASSERT_TRUE(PelnarManager::Init());
    PelnarManager* existing = PelnarManager::getInstance();
    // Counted after the manager is made, so the only growth allowed below is the sample's own
    // object. A second manager object would make it more than one.
    const std::size_t objects = engine.scene().objectCount();
    engine.scene().CreateObject("AdsSample").AddComponent<GuiExample>();
    engine.Frame();
    EXPECT_EQ(PelnarManager::getInstance(), existing);
    EXPECT_EQ(engine.scene().objectCount(), objects + 1);
    EXPECT_EQ(record.created.size(), 1u);

    // The point lies just inside cell (1, 0), which spans 360 to 720 across and 0 to 240 down:
    // Banner Show.
    engine.Get<engine::ImmediateGui>().QueueClick({400, 10});
    engine.Frame();
    // Nothing was cleared since the start, so the exact match also shows that neither Init nor the
    // sample's first frame sent a request.
    EXPECT_THAT(record.calls, ElementsAre("BannerShow()"));
}

}  // namespace
}  // namespace ads_test
