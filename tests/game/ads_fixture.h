#pragma once
// Shared by the advertising tests: a platform client that records every request, and a headless
// engine whose router makes that client.
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/ads/Manager.h"
#include "game/ads/Notifier.h"
#include "game/ads/platforms/YPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ads_test {

// A manager whose first start-up stage a test can run by hand.
class ManagerUnderTest : public Pelnar::Ads::Manager {
public:
    using Manager::InitLocal;
    using Manager::SetAccountToken;
};

// What reached the recording client, a line per request: "Name(arg, arg, ...)".
struct ClientRecord {
    std::vector<std::string> calls;
    std::vector<std::string> created;  // one line per client made, with its account settings
    std::vector<std::pair<Pelnar::Ads::Notifier*, Pelnar::Ads::Enums::EAdUnitType>> registered;
    // The answers the client gives.
    float bannerHeight = 0.25f;
    bool interstitialShown = true;
    int timeToShowing = 7;
};

Pelnar::Ads::Platforms::PlatformClients RecordingClients(ClientRecord& record);

// An object {"m_AppId": "<prefix>-app", "m_bannerLow": "<prefix>-banner-low", ...} and the ten ids
// it holds, in the order the SDK takes them, joined by ", ".
std::string NetworkIdsJson(std::string_view prefix);
std::string NetworkIdsArguments(std::string_view prefix);

// The AdUnitsAndroid component with ids "android-admob-..." and "android-facebook-...".
inline constexpr std::string_view kAndroidData =
    R"({"type": "AdUnitsAndroid", "m_admob": @android-admob, "m_facebook": @android-facebook,
        "m_vantorGameId": "android-vantor"})";

class AdsTest : public ::testing::Test {
protected:
    AdsTest();
    ~AdsTest() override;

    Pelnar::Ads::Platforms::YPlatform& router() { return Pelnar::Ads::Platforms::YPlatform::getInstance(); }
    // A "_PelnarManager" object with a manager of these settings ("m_isTesting": true, ...) and
    // these further components (JSON objects; "@prefix" stands for NetworkIdsJson(prefix)).
    ManagerUnderTest& MakeManager(std::string_view settings = "", std::string_view components = kAndroidData);
    // Makes a manager and runs both start-up stages; the calls recorded so far are cleared.
    ManagerUnderTest& StartManager(std::string_view settings = "", std::string_view components = kAndroidData);
    // The SDK reports the advertising id.
    void ReportGaid() { router().OnGetGaid(); }
    std::vector<std::string> LogLines(engine::LogLevel level) const;

    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::EngineScope scope{engine};
    ClientRecord record;
};

}  // namespace ads_test
