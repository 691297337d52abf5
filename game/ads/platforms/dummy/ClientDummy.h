#pragma once
// The platform client for builds without a native SDK (desktop, tests): requests do nothing,
// queries give fixed answers, and the report operations fire the router's callbacks.
#include "game/ads/Enums.h"
#include "game/ads/platforms/AdUnitData.h"
#include "game/ads/platforms/IPlatformClient.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Pelnar::Ads {
class Notifier;
}

namespace Pelnar::Ads::Platforms::Dummy {

class ClientDummy : public IPlatformClient {
public:
    // Takes the Android client's account settings and has no SDK to give them to.
    ClientDummy(const std::string& _pelnarAdsAccountId, const std::string& _pelnarAdsToken,
                const std::string& _packageName, std::int32_t _contentRating, bool _isTesting);

    // The notifier proxy of this build: there is no SDK registry to join.
    static void ClientNotifier(Notifier& _notifierClient, Enums::EAdUnitType _adUnitType);

    // Reports, as the SDK would make them: nothing makes them by itself here.
    void OnGetGaid() override;
    void OnBannerHeight(float _height) override;
    void OnInterstitialClosed() override;

    void ScenarioInit(bool, bool, bool) override {}
    void SetNetworksParams(bool, bool, bool, bool, bool, bool) override {}
    void Start() override {}
    void ApplicationPause(bool) override {}
    void BannerShow() override {}
    void BannerHide() override {}
    void BannerSetGravity(BannerGravity) override {}
    void BannerSetBackground(bool) override {}
    float BannerGetHeight() override { return 0.089f; }
    void InterstitialSetPeriodShow(std::int32_t) override {}
    bool InterstitialShow() override { return false; }
    std::int32_t RewardGetTimeToShowing() override { return 0; }
    void AppQuit() override {}

    // The test ids of the AdUnitsDummy component on the object; null without one.
    const AdUnitData* GetAdUnitData(engine::GameObject& _objPelnarAdsManager) override;
    void AddNetworkAdmob(const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&, const std::string&) override {}
    void AddNetworkFacebook(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&, const std::string&) override {}
    void AddNetworkVantorAds(const std::string&) override {}
    void CreateBannerXml(bool, std::int32_t, bool, const std::string&) override {}
    void BannerSetBackgroundColor(const std::string&) override {}
    void RewardShow(bool, const std::string&, const std::string&) override {}

    void AppTryQuit(std::int32_t) {}
    void OnAppTryQuit(std::int32_t _answer);

private:
    [[maybe_unused]] const void* mc_pelnarSdk = nullptr;  // there is no SDK object here: stays empty
    std::unique_ptr<AdUnitData> m_adUnitData;               // the test ids handed out last
};

}  // namespace Pelnar::Ads::Platforms::Dummy
