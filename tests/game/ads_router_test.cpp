// The platform router: colour texts, the one client, the one-shot callbacks, and requests made
// before the layer is ready.
#include "ads_fixture.h"

#include "engine/scene/GameObject.h"
#include "game/ads/NotifierReward.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

namespace ads_test {
namespace {
using ::testing::ElementsAre;

// Drives the router directly. Init stands in for a manager's first stage with fixed account
// settings, and a test passes just the callbacks it is about.
class AdsRouter : public AdsTest {
protected:
    bool Init(Pelnar::Ads::delegate_OnGetGaid onGetGaid = nullptr,
              Pelnar::Ads::delegate_OnBannerHeight onBannerHeight = nullptr) {
        return router().InitPlatform(std::move(onGetGaid), std::move(onBannerHeight), "acct", "tok", "pkg", 1, false);
    }
};

// Each component is multiplied by 255, cut to a whole number and reduced to its low eight bits,
// then written as two digits. So 4/255 gives "04", and 1.2 wraps round to 32 where clamping would
// give FF.
TEST_F(AdsRouter, ColoursBecomeHashAndSixUppercaseDigitsOfRedGreenBlue) {
    struct Case {
        engine::Color color;
        const char* text;
    } cases[] = {
        {{1, 0.5f, 0, 0}, "#FF7F00"},  // 127.5 rounds toward zero; alpha is not used
        {{1, 0.5f, 0, 1}, "#FF7F00"},
        {{0.999f, 0, 0, 1}, "#FE0000"},  // 254.745
        {{0, 1.2f, 0, 1}, "#003200"},    // 306 is 0x132: the low eight bits
        {{0, 0, -0.5f, 1}, "#000081"},   // -127 in two's complement
        {{1, 1, 1, 1}, "#FFFFFF"},
        {{0, 0, 0, 0}, "#000000"},
        // The sample screen's five banner colours.
        {{1, 0, 0, 1}, "#FF0000"},
        {{0, 1, 0, 1}, "#00FF00"},
        {{0, 0, 1, 1}, "#0000FF"},
        {{0.5f, 0.5f, 0.5f, 1}, "#7F7F7F"},
        {{1, 235.0f / 255.0f, 4.0f / 255.0f, 1}, "#FFEB04"},
    };
    // Without a client the requests below would leave no record.
    ASSERT_TRUE(Init());
    for (const auto& c : cases) {
        record.calls.clear();
        router().BannerSetBackgroundColor(c.color);
        // Both requests must write the same text for a colour, so each case goes through both.
        router().CreateBannerXml(true, 4, false, c.color);
        EXPECT_THAT(record.calls, ElementsAre(std::string("BannerSetBackgroundColor(") + c.text + ")",
                                              std::string("CreateBannerXml(true, 4, false, ") + c.text + ")"))
            << c.text;
    }
}

TEST_F(AdsRouter, ColourComponentsFarOutOfRangeStillGiveTwoDigits) {
    ASSERT_TRUE(Init());
    // 1e12 * 255 is far beyond an int, and NaN has no whole number at all. Converting such a float
    // directly is undefined in C++, so the test fixes only the form of the text, not its digits.
    router().BannerSetBackgroundColor({1e12f, -1e12f, std::numeric_limits<float>::quiet_NaN(), 1});
    ASSERT_EQ(record.calls.size(), 1u);
    EXPECT_THAT(record.calls[0], ::testing::MatchesRegex("BannerSetBackgroundColor\\(#[0-9A-F]{6}\\)"));
}

TEST_F(AdsRouter, ASecondInitPlatformMakesNoClientButReplacesTheCallbacks) {
    std::vector<std::string> fired;
    ASSERT_TRUE(Init([&] { fired.push_back("gaid 1"); }, [&](float) { fired.push_back("height 1"); }));
    // The answer is false and the first client stays, yet both callbacks given here replace the
    // earlier ones. That is why only "gaid 2" and "height 2" appear below.
    EXPECT_FALSE(Init([&] { fired.push_back("gaid 2"); }, [&](float) { fired.push_back("height 2"); }));
    EXPECT_EQ(record.created.size(), 1u);

    router().OnGetGaid();
    router().OnGetGaid();  // not one-shot: every report fires it
    router().OnBannerHeight(3);
    EXPECT_THAT(fired, ElementsAre("gaid 2", "gaid 2", "height 2"));
}

TEST_F(AdsRouter, BannerHeightCallbackFiresOnceWithTheReportedValue) {
    std::vector<float> heights;
    ASSERT_TRUE(Init(nullptr, [&](float h) { heights.push_back(h); }));
    // Zero counts as a reported height: it uses up the callback, and the 120 that follows reaches
    // nobody.
    router().OnBannerHeight(0);
    router().OnBannerHeight(120);
    EXPECT_THAT(heights, ElementsAre(0.0f));
}

TEST_F(AdsRouter, RewardRequestBeforeTheNotifiersExistIsSentWithoutACallback) {
    ManagerUnderTest& manager = MakeManager();
    manager.InitLocal(nullptr);
    int outcomes = 0;
    // Only the first stage has run, so no reward notifier exists to hold the callback. The request
    // still goes to the client.
    router().RewardShow(
        false, [&](bool, const std::string&, const std::string&) { ++outcomes; }, "k", "v");
    EXPECT_THAT(record.calls, ElementsAre("RewardShow(false, k, v)"));

    ReportGaid();  // the notifiers come now
    ASSERT_NE(Pelnar::Ads::NotifierReward::getInstance(), nullptr);
    // A close would end a pending request with an outcome. The count of 0 shows that the earlier
    // callback was not kept for the notifier that came later.
    Pelnar::Ads::NotifierReward::getInstance()->OnClosed({}, {});
    EXPECT_EQ(outcomes, 0);
}

TEST_F(AdsRouter, RequestsBeforeAnyClientGoNowhereAndAnswerNothing) {
    router().BannerShow();
    router().BannerSetBackgroundColor({1, 1, 1, 1});
    // The recording client would answer 0.25, true and 7, so 0, false and 0 can only be the
    // router's own defaults.
    EXPECT_FLOAT_EQ(router().BannerGetHeight(), 0.0f);
    EXPECT_FALSE(router().InterstitialShow());
    EXPECT_EQ(router().RewardGetTimeToShowing(), 0);
    EXPECT_TRUE(record.calls.empty());
}

}  // namespace
}  // namespace ads_test
