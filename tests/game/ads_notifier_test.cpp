// The ad event notifiers: one reward outcome per request, one registration per ad unit type.
#include "ads_fixture.h"

#include "engine/scene/GameObject.h"
#include "game/ads/NotifierReward.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ads_test {
namespace {
using Pelnar::Ads::Enums;
using Pelnar::Ads::Notifier;
using Pelnar::Ads::NotifierReward;
using ::testing::ElementsAre;

// Every event takes a network and a price. The outcomes checked here contain neither, so one fixed
// pair serves all tests.
constexpr auto kNetwork = Enums::EAdNetworkType::_ADMOB;
constexpr auto kPrice = Enums::EAdUnitPrice::_HIGH;

// A started manager, with the notifiers that registered, by ad unit type.
class AdsNotifiers : public AdsTest {
protected:
    // Both start-up stages must have run, because the notifiers register during the second. The
    // calls are cleared afterwards but the registrations stay, and Registered depends on them.
    void SetUp() override { manager = &StartManager(); }

    // Returns the first notifier recorded for the type, so after a repeated start-up it would
    // still give the earliest one.
    Notifier& Registered(Enums::EAdUnitType type) {
        for (auto [notifier, registeredType] : record.registered)
            if (registeredType == type) return *notifier;
        // Throwing fails the test with a readable message where a null result would be
        // dereferenced.
        throw std::logic_error("no notifier registered for that type");
    }
    Notifier& reward() { return Registered(Enums::EAdUnitType::_REWARD); }
    // A reward callback that writes each outcome as "true sdkKey sdkValue".
    Pelnar::Ads::delegate_OnRewardedNotifier Recorder(std::vector<std::string>& out) {
        // Holds the vector by reference, so the vector must live until the request has ended or
        // been replaced.
        return [&out](bool ok, const std::string& key, const std::string& value) {
            out.push_back((ok ? "true " : "false ") + key + " " + value);
        };
    }

    ManagerUnderTest* manager = nullptr;
};

// A request ends at the first reward report or close, and its callback runs inside that event.
// Later events find no request and add nothing.
TEST_F(AdsNotifiers, EachRewardedVideoEndsInExactlyOneOutcome) {
    using Events = std::function<void(Notifier&)>;
    struct Case {
        const char* name;
        Events events;
        std::vector<std::string> outcomes;
    } cases[] = {
        {"rewarded then closed: the SDK's key and value",
         [](Notifier& n) {
             // The reward report delivers the outcome with the SDK's own texts; the close that
             // follows stays silent.
             n.OnRewarded(kNetwork, kPrice, true, "sdkKey", "sdkValue");
             n.OnClosed(kNetwork, kPrice);
         },
         {"true sdkKey sdkValue"}},
        {"closed alone: not rewarded, the stored key and value",
         [](Notifier& n) {
             // A close carries no key or value, so the callback gets the "coins" and "50" stored
             // with the request. The second close adds no line.
             n.OnClosed(kNetwork, kPrice);
             n.OnClosed(kNetwork, kPrice);
         },
         {"false coins 50"}},
        {"reward report that was not earned still ends the request",
         [](Notifier& n) {
             n.OnRewarded(kNetwork, kPrice, false, "sdkKey", "sdkValue");
             // The report before it has already ended the request with false, so this true one
             // cannot change the outcome.
             n.OnRewarded(kNetwork, kPrice, true, "sdkKey", "sdkValue");
         },
         {"false sdkKey sdkValue"}},
        {"loading, showing and clicks end nothing",
         [](Notifier& n) {
             n.OnLoaded(kNetwork, kPrice);
             n.OnFailedToLoad(kNetwork, kPrice, "no fill");
             n.OnShowing(kNetwork, kPrice);
             n.OnClicked(kNetwork, kPrice);
         },
         {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> outcomes;
        manager->RewardShow(Recorder(outcomes), "coins", "50");
        c.events(reward());
        // Compared before the closing event below, which would add "false coins 50" to the case
        // that expects no outcome.
        EXPECT_EQ(outcomes, c.outcomes) << c.name;
        // The recorder left in an open request refers to this pass's vector, which is destroyed at
        // the end of the pass.
        reward().OnClosed(kNetwork, kPrice);  // ends a request a case left open
    }
}

TEST_F(AdsNotifiers, ANewerRequestReplacesOneThatHasNotEnded) {
    std::vector<std::string> first, second;
    manager->RewardShow(Recorder(first), "first", "1");
    // RewardShow and RewardShowIgnore share one pending request, so this call discards the first.
    // The first callback is dropped without being told false.
    manager->RewardShowIgnore(Recorder(second), "second", "2");
    reward().OnClosed(kNetwork, kPrice);
    EXPECT_TRUE(first.empty());
    EXPECT_THAT(second, ElementsAre("false second 2"));
}

TEST_F(AdsNotifiers, ARequestMadeInsideTheCallbackKeepsItsCallbackKeyAndValue) {
    std::vector<std::string> outcomes;
    // The pending callback, key and value must be taken out before the callback runs. The reward
    // report writes "true first" while the callback stores "again" and "2"; the close then writes
    // "false again 2". Clearing after the call would lose the second request.
    manager->RewardShow(
        [&](bool ok, const std::string& key, const std::string&) {
            outcomes.push_back(std::string(ok ? "true " : "false ") + key);
            manager->RewardShow(Recorder(outcomes), "again", "2");
        },
        "first", "1");
    reward().OnRewarded(kNetwork, kPrice, true, "first", "1");
    reward().OnClosed(kNetwork, kPrice);
    EXPECT_THAT(outcomes, ElementsAre("true first", "false again 2"));
}

TEST_F(AdsNotifiers, BannerAndInterstitialEventsDoNotReachTheRewardRequest) {
    std::vector<std::string> outcomes;
    manager->RewardShow(Recorder(outcomes), "coins", "50");
    for (auto type : {Enums::EAdUnitType::_BANNER, Enums::EAdUnitType::_INTERSTITIAL}) {
        Notifier& n = Registered(type);
        // Both events would end a reward request if they came from the reward notifier.
        n.OnClosed(kNetwork, kPrice);
        n.OnRewarded(kNetwork, kPrice, true, "k", "v");
    }
    EXPECT_TRUE(outcomes.empty());
    EXPECT_THAT(record.calls, ElementsAre("RewardShow(false, coins, 50)")) << "the events send nothing";
}

TEST_F(AdsNotifiers, ARepeatedStartUpMakesNotifiersThatNeitherRegisterNorTakeTheSlots) {
    // Kept to show later that the second set of notifiers does not replace this one.
    NotifierReward* first = NotifierReward::getInstance();
    ASSERT_EQ(first, &reward());
    ReportGaid();  // the SDK reports the advertising id a second time

    int notifierObjects = 0;
    for (engine::GameObject* child : manager->gameObject().children())
        if (child->name == "_YNotifier") ++notifierObjects;
    // The second start-up does make another notifier object. The registrations stay at three, one
    // per ad unit type, because the new notifiers leave the taken slots alone.
    EXPECT_EQ(notifierObjects, 2);
    EXPECT_EQ(record.registered.size(), 3u);
    EXPECT_EQ(NotifierReward::getInstance(), first);
    EXPECT_THAT(record.calls, ::testing::Contains("Start()")) << "the configuration is sent again";

    std::vector<std::string> outcomes;
    manager->RewardShow(Recorder(outcomes), "coins", "50");
    // A request made after the repeat still goes to the first notifier, the one the client knows.
    first->OnClosed(kNetwork, kPrice);
    EXPECT_THAT(outcomes, ElementsAre("false coins 50"));
}

}  // namespace
}  // namespace ads_test
