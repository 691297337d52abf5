#pragma once
// The common part of the platform clients that have no native SDK behind them (dummy, iPhone):
// requests do nothing, queries answer "nothing to show", and the report operations fire the
// router's callbacks. Each client adds its banner height and where its ad unit ids come from.
#include "game/ads/platforms/IPlatformClient.h"

#include <cstdint>
#include <string>

namespace Pelnar::Ads::Platforms {

class NoSdkClient : public IPlatformClient {
public:
    // Reports, as an SDK would make them; nothing makes them by itself here.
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
    void InterstitialSetPeriodShow(std::int32_t) override {}
    bool InterstitialShow() override { return false; }
    std::int32_t RewardGetTimeToShowing() override { return 0; }
    void AppQuit() override {}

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
    // The answer to a quit question is only logged.
    void OnAppTryQuit(std::int32_t _answer);
};

}  // namespace Pelnar::Ads::Platforms
