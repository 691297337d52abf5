// The ads manager: its two start-up stages, the order and form of the configuration it sends, and
// its public operations, against a recording platform client.
#include "ads_fixture.h"

#include "engine/scene/GameObject.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace ads_test {
namespace {
using Pelnar::Ads::BannerGravity;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using AdsManager = AdsTest;

// Pins the whole exchange for a manager with no settings. InitLocal makes the client and sends
// nothing else; the report then runs the second stage. ElementsAreArray compares the full
// sequence, so a step that is added, dropped or moved fails here, while most other tests look at
// single lines.
TEST_F(AdsManager, StartUpSendsEveryStepInOrderWithTheInitialSettings) {
    ManagerUnderTest& manager = MakeManager();
    manager.InitLocal(nullptr);
    // The fields are account id, account token, package, content rating and testing flag. The
    // first two are empty here, which is why the line starts with two bare commas.
    EXPECT_THAT(record.created, ElementsAre(", , com.driftline.game, 0, false"));
    EXPECT_TRUE(record.calls.empty()) << "the second stage waits for the advertising id";

    // The report reaches the manager through the callback that InitLocal left with the router. The
    // second stage runs inside this call, so the record is complete when the next line reads it.
    ReportGaid();
    EXPECT_THAT(record.calls,
                ElementsAreArray(std::vector<std::string>{
                    "AddNotifier(0)", "AddNotifier(1)", "AddNotifier(2)", "ScenarioInit(false, false, false)",
                    "SetNetworksParams(false, false, false, false, false, false)", "GetAdUnitData(_PelnarManager)",
                    "AddNetworkAdmob(" + NetworkIdsArguments("android-admob") + ")",
                    "AddNetworkFacebook(" + NetworkIdsArguments("android-facebook") + ")",
                    "AddNetworkVantorAds(android-vantor)", "CreateBannerXml(false, 1, false, #000000)",
                    "InterstitialSetPeriodShow(0)", "Start()"}));
    // The notifiers sit on a child object of the manager's own object, found by this name.
    EXPECT_NE(manager.gameObject().Find("_YNotifier"), nullptr);
}

TEST_F(AdsManager, AccountSettingsReachTheClientWhenItIsMade) {
    ManagerUnderTest& manager =
        MakeManager(R"("m_pelnarAdsAccountId": "acct-7", "m_contentRating": "Adult", "m_isTesting": true)");
    // The token has to be set before InitLocal, because the client is made there and takes its
    // account settings at that moment.
    manager.SetAccountToken("tok-9");
    manager.InitLocal(nullptr);
    // The rating "Adult" arrives as the number 2.
    EXPECT_THAT(record.created, ElementsAre("acct-7, tok-9, com.driftline.game, 2, true"));
}

// Each switch alone, to pin down where it lands: the service's own ads go last, not in field order.
TEST_F(AdsManager, NetworkSwitchesAreSentInTheSdkOrder) {
    // One settings key and the six flags expected when that key alone is true. The position of the
    // single true is the place the SDK gives that switch.
    struct Case {
        const char* field;
        const char* sent;
    } cases[] = {
        {"m_isAdmob", "true, false, false, false, false, false"},
        {"m_isFacebook", "false, true, false, false, false, false"},
        {"m_isVantorAds", "false, false, true, false, false, false"},
        {"m_isCrossPromotion", "false, false, false, true, false, false"},
        {"m_isExchange", "false, false, false, false, true, false"},
        {"m_isPelnarAdvertising", "false, false, false, false, false, true"},
    };
    // The passes share one router. From the second pass on InitPlatform is refused, but the newest
    // manager's callback replaces the older one, so each report runs the manager made in the same
    // pass.
    for (const auto& c : cases) {
        // Contains accepts a match anywhere in the record, so lines from earlier passes must go
        // first.
        record.calls.clear();
        MakeManager(fmt::format(R"("{}": true)", c.field)).InitLocal(nullptr);
        ReportGaid();
        EXPECT_THAT(record.calls, ::testing::Contains(fmt::format("SetNetworksParams({})", c.sent))) << c.field;
    }
}

// Checks how settings change form on the way: "TopRight" is sent as 3, and the colour [1, 0.5, 0,
// 0.3] as #FF7F00, since 0.5 * 255 = 127.5 is cut to 127 (7F) and the alpha of 0.3 is left out.
TEST_F(AdsManager, BannerInterstitialAndRewardSettingsReachTheSdk) {
    MakeManager(R"("m_bannerIsUse": true, "m_interstitialIsUse": false, "m_rewardIsUse": true,
                   "m_bannerStartAwake": true, "m_bannerGravity": "TopRight", "m_bannerIsBackgraund": true,
                   "m_bannerBackgraungColor": [1, 0.5, 0, 0.3], "m_interstitialPeriodShow": 45)")
        .InitLocal(nullptr);
    ReportGaid();
    // IsSupersetOf ignores order and further calls; the order of the steps is held by the first
    // test.
    EXPECT_THAT(record.calls,
                ::testing::IsSupersetOf({"ScenarioInit(true, false, true)", "CreateBannerXml(true, 3, true, #FF7F00)",
                                         "InterstitialSetPeriodShow(45)"}));
}

// When the ad unit data is missing, the start-up logs one error and sends nothing more. The last
// recorded call therefore shows how far it got: up to the query for the client's data, or, in test
// mode, only up to the step before it.
TEST_F(AdsManager, MissingAdUnitDataEndsTheStartUpAtThatStep) {
    struct Case {
        const char* settings;
        const char* components;
        const char* lastCall;
    } cases[] = {
        // The client's own data is asked for and is not there.
        {R"("m_isTesting": false)", "", "GetAdUnitData(_PelnarManager)"},
        // Test mode wants AdUnitsDummy and does not consult the client's data.
        {R"("m_isTesting": true)", kAndroidData.data(), "SetNetworksParams(false, false, false, false, false, false)"},
    };
    for (const auto& c : cases) {
        MakeManager(c.settings, c.components).InitLocal(nullptr);
        record.calls.clear();
        // Cleared after InitLocal on purpose: in the second pass the refused InitPlatform has
        // already logged an error, which would raise the count below from 1 to 2.
        engine::Log::ClearRecorded();
        ReportGaid();
        // back() on an empty vector is undefined, so the test has to stop here if nothing was
        // sent.
        ASSERT_FALSE(record.calls.empty());
        EXPECT_EQ(record.calls.back(), c.lastCall) << c.settings;
        EXPECT_EQ(LogLines(engine::LogLevel::Error).size(), 1u) << c.settings;
    }
}

TEST_F(AdsManager, TestModeTakesTheRunningPlatformsIdsFromAdUnitsDummy) {
    struct Case {
        engine::RuntimePlatform runtime;
        const char* platformName;
    } cases[] = {{engine::RuntimePlatform::Other, "android"},
                 {engine::RuntimePlatform::Android, "android"},
                 {engine::RuntimePlatform::IPhonePlayer, "ios"}};
    // The object carries both components. The dummy ids start with "test-" or "tv-" and the others
    // with "android-", so ids taken from the wrong component cannot match the expected lines.
    const std::string dummy = std::string(kAndroidData) +
                              R"(, {"type": "AdUnitsDummy", "m_androidAdmob": @test-android-admob,
                                   "m_androidFacebook": @test-android-facebook, "m_androidVantorGameId": "tv-android",
                                   "m_iOSAdmob": @test-ios-admob, "m_iOSFacebook": @test-ios-facebook,
                                   "m_iOSVantorGameId": "tv-ios"})";
    for (const auto& c : cases) {
        // Set before the manager is made, so that the whole start-up sees this platform. Other
        // gets the Android ids.
        platform.runtime = c.runtime;
        record.calls.clear();
        MakeManager(R"("m_isTesting": true)", dummy).InitLocal(nullptr);
        ReportGaid();
        const std::string p = c.platformName;
        EXPECT_THAT(record.calls, ::testing::IsSupersetOf(
                                      {"AddNetworkAdmob(" + NetworkIdsArguments("test-" + p + "-admob") + ")",
                                       "AddNetworkFacebook(" + NetworkIdsArguments("test-" + p + "-facebook") + ")",
                                       "AddNetworkVantorAds(tv-" + p + ")", std::string("Start()")}))
            << p;
        // In test mode the client's own data must not even be asked for.
        EXPECT_THAT(record.calls, ::testing::Not(::testing::Contains(::testing::StartsWith("GetAdUnitData"))));
    }
}

// The router keeps its first client, so a second manager's InitPlatform fails and is logged. The
// second manager still takes over the callback, and its settings are the ones sent.
TEST_F(AdsManager, ARefusedInitPlatformIsLoggedAndTheLatestManagerRunsTheStartUp) {
    MakeManager().InitLocal(nullptr);
    EXPECT_TRUE(LogLines(engine::LogLevel::Error).empty());
    MakeManager(R"("m_bannerIsUse": true)").InitLocal(nullptr);
    EXPECT_THAT(LogLines(engine::LogLevel::Error), ElementsAre("InitPlatform = ERROR"));
    EXPECT_EQ(record.created.size(), 1u);

    ReportGaid();
    // Only the second manager uses the banner, so the leading true tells which manager ran the
    // stage. The line with three false flags would come from the first.
    EXPECT_THAT(record.calls, ::testing::Contains("ScenarioInit(true, false, false)"));
    EXPECT_THAT(record.calls, ::testing::Not(::testing::Contains("ScenarioInit(false, false, false)")));
}

TEST_F(AdsManager, PublicOperationsForwardToTheClientAndReturnItsAnswers) {
    // The first stage is enough for these operations, because it makes the client. Without the
    // second stage the record holds just the calls made below.
    ManagerUnderTest& m = MakeManager();
    m.InitLocal(nullptr);
    m.BannerShow();
    m.BannerHide();
    m.BannerSetGravity(BannerGravity::BottomRight);
    m.BannerSetBackground(true);
    m.BannerSetBackgroundColor({0, 0, 1, 1});
    m.InterstitialSetPeriodShow(30);
    m.AppQuit();
    // 0.25, true and 7 are the answers preset in ClientRecord, so these checks show that the
    // client's answers come back unchanged.
    EXPECT_FLOAT_EQ(m.BannerGetHeight(), 0.25f);
    EXPECT_TRUE(m.InterstitialShow(nullptr));
    EXPECT_EQ(m.RewardGetTimeToShowing(), 7);
    EXPECT_THAT(record.calls,
                ElementsAre("BannerShow()", "BannerHide()", "BannerSetGravity(5)", "BannerSetBackground(true)",
                            "BannerSetBackgroundColor(#0000FF)", "InterstitialSetPeriodShow(30)", "AppQuit()",
                            "BannerGetHeight()", "InterstitialShow()", "RewardGetTimeToShowing()"));
}

TEST_F(AdsManager, RewardShowAndRewardShowIgnoreDifferOnlyInTheFirstArgument) {
    // StartManager clears the start-up calls, so the exact list below holds the two requests
    // alone.
    ManagerUnderTest& m = StartManager();
    m.RewardShow(nullptr, "coins", "50");
    m.RewardShowIgnore(nullptr, "coins", "50");
    EXPECT_THAT(record.calls, ElementsAre("RewardShow(false, coins, 50)", "RewardShow(true, coins, 50)"));
}

TEST_F(AdsManager, InterstitialClosingCallbackFiresOnceAndTheLatestRequestWins) {
    ManagerUnderTest& m = MakeManager();
    m.InitLocal(nullptr);
    int first = 0, second = 0;
    m.InterstitialShow([&] { ++first; });
    m.InterstitialShow(nullptr);  // drops the pending callback
    router().OnInterstitialClosed();
    EXPECT_EQ(first, 0);

    // One request, closed twice: the first close uses up the callback and the second finds none,
    // so the count stays at 1.
    m.InterstitialShow([&] { ++second; });
    router().OnInterstitialClosed();
    router().OnInterstitialClosed();
    EXPECT_EQ(second, 1);
}

TEST_F(AdsManager, InterstitialRequestedFromItsClosingCallbackKeepsItsOwnCallback) {
    ManagerUnderTest& m = MakeManager();
    m.InitLocal(nullptr);
    int again = 0;
    // The router has to empty its callback slot before it runs the callback. If it cleared the
    // slot afterwards, it would drop the inner callback that was just stored, and again would stay
    // 0.
    m.InterstitialShow([&] { m.InterstitialShow([&] { ++again; }); });
    router().OnInterstitialClosed();
    // The first close runs only the outer callback; the inner one waits for the close of its own
    // interstitial.
    EXPECT_EQ(again, 0);
    router().OnInterstitialClosed();
    EXPECT_EQ(again, 1);
}

TEST_F(AdsManager, PauseHookSendsTrueOnPauseAndFalseOnResumeEachTime) {
    // No advertising id is reported here: the pause hook already works after the first stage.
    MakeManager().InitLocal(nullptr);
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    EXPECT_THAT(record.calls, ElementsAre("ApplicationPause(true)", "ApplicationPause(false)", "ApplicationPause(true)",
                                          "ApplicationPause(false)"));
}

TEST_F(AdsManager, AdvertisingIdReportAfterTheManagerIsGoneDoesNothing) {
    ManagerUnderTest& m = MakeManager();
    m.InitLocal(nullptr);
    // The router outlives the manager's object. What InitLocal left there must not act on the
    // destroyed manager, so a report after this point sends nothing, not even the first
    // AddNotifier.
    engine.scene().Destroy(m.gameObject());
    engine.Frame();
    ReportGaid();
    EXPECT_TRUE(record.calls.empty());
}

}  // namespace
}  // namespace ads_test
