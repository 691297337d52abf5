// The dummy and iPhone clients: their fixed answers, their reports, their ad unit data, and the
// iPhone entry points called from other threads.
#include "ads_fixture.h"

#include "engine/scene/ObjectLoader.h"
#include "engine/scene/GameObject.h"
#include "game/ads/platforms/AdUnitData.h"
#include "game/ads/platforms/dummy/ClientDummy.h"
#include "game/ads/platforms/ios/ClientiOS.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ads_test {
namespace {
using Pelnar::Ads::Platforms::AdUnitData;
using Pelnar::Ads::Platforms::IPlatformClient;
using Pelnar::Ads::Platforms::Dummy::ClientDummy;
using Pelnar::Ads::Platforms::iOS::ClientiOS;
using ::testing::ElementsAre;

// These are plain functions without captures, so their addresses fit the make pointer in
// ClientKind.
std::unique_ptr<IPlatformClient> MakeDummy() { return std::make_unique<ClientDummy>("a", "t", "p", 0, false); }
std::unique_ptr<IPlatformClient> MakeiOS() { return std::make_unique<ClientiOS>("a", "t", "p", 0, false); }

// Pairs a way to build a client with the one answer in which the two kinds differ, the banner
// height. A factory is kept instead of a client so that each loop starts with a fresh one.
struct ClientKind {
    const char* name;
    std::unique_ptr<IPlatformClient> (*make)();
    float bannerHeight;
};
const ClientKind kClients[] = {{"dummy", &MakeDummy, 0.089f}, {"iOS", &MakeiOS, 0.0f}};

using AdsClients = AdsTest;

TEST_F(AdsClients, QueriesGiveFixedAnswersEveryTime) {
    for (const auto& kind : kClients) {
        auto client = kind.make();
        // The second round shows that asking changes nothing: no count runs down and a refused
        // interstitial stays refused.
        for (int i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(client->BannerGetHeight(), kind.bannerHeight) << kind.name;
            EXPECT_FALSE(client->InterstitialShow()) << kind.name;
            EXPECT_EQ(client->RewardGetTimeToShowing(), 0) << kind.name;
        }
    }
}

// The code passed in is written out unchanged, negative ones too, and at error level. Each client
// is a temporary that is gone at the end of its statement, so the lines appear in the order of the
// calls.
TEST_F(AdsClients, AppTryQuitAnswerIsLoggedAsAnError) {
    ClientDummy("a", "t", "p", 0, false).OnAppTryQuit(1);
    ClientiOS("a", "t", "p", 0, false).OnAppTryQuit(-3);
    EXPECT_THAT(LogLines(engine::LogLevel::Error), ElementsAre(">> >> >> 1", ">> >> >> -3"));
}

// The banner height and the closing report each fire once although they are reported twice, while
// the advertising id report fires both times. The height arrives as 150, just as it was given.
TEST_F(AdsClients, ReportsFireTheRoutersCallbacksUnscaledAndOnce) {
    for (const auto& kind : kClients) {
        std::vector<std::string> fired;
        // Setting the callbacks anew on each turn arms them again, since the previous client's
        // reports have used up the height and closing callbacks. The client built below is not
        // handed to the router, yet its reports reach the callbacks set there.
        router().InitPlatform([&] { fired.push_back("gaid"); }, [&](float h) { fired.push_back(std::to_string(h)); },
                              "", "", "", 0, false);
        router().mDel_onInterstitialClosed = [&] { fired.push_back("closed"); };
        auto client = kind.make();
        client->OnGetGaid();
        client->OnBannerHeight(150);
        client->OnBannerHeight(150);
        client->OnInterstitialClosed();
        client->OnInterstitialClosed();
        client->OnGetGaid();
        EXPECT_THAT(fired, ElementsAre("gaid", std::to_string(150.0f), "closed", "gaid")) << kind.name;
    }
}

// Each client looks for its own component type on the object and returns null if it is missing.
// The object carries both types with different ids, so taking the wrong one would show.
TEST_F(AdsClients, EachClientFindsItsOwnAdUnitData) {
    engine::GameObject& withData = engine::LoadTemplateText(engine.scene(), R"({"name": "M", "components": [
        {"type": "AdUnitsDummy", "m_androidAdmob": {"m_AppId": "android-app"}, "m_iOSAdmob": {"m_AppId": "ios-app"},
         "m_androidVantorGameId": "android-game", "m_iOSVantorGameId": "ios-game"},
        {"type": "AdUnitsiOS", "m_admob": {"m_AppId": "ios-production-app"}}]})",
                                                            "with-data.json");
    engine::GameObject& bare = engine.scene().CreateObject("Bare");

    ClientDummy dummy("a", "t", "p", 0, false);
    const AdUnitData* test = dummy.GetAdUnitData(withData);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->GetAdmob().GetAppId(), "android-app") << "everywhere but iPhone: the Android test ids";
    EXPECT_EQ(test->GetVantorGameId(), "android-game");
    // The dummy client was built before this switch and still gives the iPhone ids afterwards, so
    // the choice follows the current platform and is not fixed at construction.
    platform.runtime = engine::RuntimePlatform::IPhonePlayer;
    EXPECT_EQ(dummy.GetAdUnitData(withData)->GetAdmob().GetAppId(), "ios-app");
    EXPECT_EQ(dummy.GetAdUnitData(bare), nullptr);

    ClientiOS ios("a", "t", "p", 0, false);
    ASSERT_NE(ios.GetAdUnitData(withData), nullptr);
    EXPECT_EQ(ios.GetAdUnitData(withData)->GetAdmob().GetAppId(), "ios-production-app");
    EXPECT_EQ(ios.GetAdUnitData(bare), nullptr);
}

// The entry points deliver to a live iPhone client, which the recording clients of the base
// fixture are not. The base constructor runs first, so the factory set here replaces the recording
// one before a test calls InitPlatform.
class AdsNativeEntryPoints : public AdsTest {
protected:
    AdsNativeEntryPoints() {
        router().SetPlatformClients({[](const std::string&, const std::string&, const std::string&, std::int32_t,
                                        bool) { return std::unique_ptr<IPlatformClient>(MakeiOS()); },
                                     nullptr});
    }
};

// Both reports are made on another thread and wait until the next frame runs them on the main
// thread. The callback fires for the first one only, so one height and one thread id are expected.
TEST_F(AdsNativeEntryPoints, BannerHeightFromAnotherThreadFiresOnceOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<float> heights;
    std::vector<std::thread::id> threads;
    router().InitPlatform(
        nullptr,
        [&](float h) {
            heights.push_back(h);
            threads.push_back(std::this_thread::get_id());
        },
        "", "", "", 0, false);
    std::thread native([] {
        Native_OnBannerHeight(50);
        Native_OnBannerHeight(50);
    });
    // Joining first makes the check below meaningful: both calls have returned by then, and still
    // nothing has run.
    native.join();
    EXPECT_TRUE(heights.empty()) << "nothing runs off the main thread";

    engine.Frame();
    EXPECT_THAT(heights, ElementsAre(50.0f));
    EXPECT_THAT(threads, ElementsAre(mainThread));
}

// The two callbacks fire in the order of the calls, and the quit answer is seen through its error
// line. The reward report passes a null key, which must be accepted and must add neither a
// callback nor an error.
TEST_F(AdsNativeEntryPoints, EveryEntryPointReachesTheClientOnTheNextFrame) {
    std::vector<std::string> fired;
    router().InitPlatform([&] { fired.push_back("gaid"); }, nullptr, "", "", "", 0, false);
    router().mDel_onInterstitialClosed = [&] { fired.push_back("closed"); };
    std::thread native([] {
        Native_OnGetGaid();
        Native_OnInterstitialClosed();
        Native_OnRewarded(true, nullptr, "value");
        Native_OnAppTryQuit(4);
    });
    native.join();
    engine.Frame();
    EXPECT_THAT(fired, ElementsAre("gaid", "closed"));
    EXPECT_THAT(LogLines(engine::LogLevel::Error), ElementsAre(">> >> >> 4"));
}

// Each quit answer that reached a client would leave an error line, so an empty error log at the
// end proves that all three were dropped.
TEST_F(AdsNativeEntryPoints, ReportsWithoutALiveClientAreDropped) {
    Native_OnAppTryQuit(1);  // no client constructed yet
    // Without a client the report is not even queued, so nothing is left that could reach a client
    // built later.
    EXPECT_EQ(engine.mainThread().pending(), 0u);

    ClientiOS older("a", "t", "p", 0, false);
    {
        ClientiOS newer("a", "t", "p", 0, false);
        // The newer client is destroyed before the frame that would deliver this report. The
        // report must then neither touch the dead client nor go to the older one.
        Native_OnAppTryQuit(2);  // handed over while the newer client lives...
    }
    Native_OnAppTryQuit(3);  // ...and the older one is not current again
    engine.Frame();
    EXPECT_TRUE(LogLines(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace ads_test
