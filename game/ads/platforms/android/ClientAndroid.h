#pragma once
// The Android platform client: creates the native SDK object through the engine's Java bridge,
// turns each request into one Java call, and is the proxy of "IVantorSDK" through which the SDK
// reports back (the bridge hands each report to the main thread first).
#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"
#include "game/ads/platforms/IPlatformClient.h"

#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace Pelnar::Ads::Platforms::Android {

class ClientAndroid : public IPlatformClient {
public:
    // Reads the current activity and creates the SDK object with it, this proxy and the settings.
    // Reports reach the engine's main thread; the banner height is scaled by its screen.
    ClientAndroid(engine::Engine& _engine, const std::string& _pelnarAdsAccountId, const std::string& _pelnarAdsToken,
                  const std::string& _packageName, std::int32_t _contentRating, bool _isTesting);

    void OnGetGaid() override;
    void ScenarioInit(bool _bannerIsUse, bool _interstitialIsUse, bool _rewardIsUse) override;
    void SetNetworksParams(bool _isAdmob, bool _isFacebook, bool _isVantorAds, bool _isCrossPromotion, bool _isExchange,
                           bool _isPelnarAdvertising) override;
    void Start() override;
    void ApplicationPause(bool _isPause) override;
    void BannerShow() override;
    void BannerHide() override;
    void BannerSetGravity(BannerGravity _gravity) override;
    void BannerSetBackground(bool _isShow) override;
    float BannerGetHeight() override;  // the SDK's pixels over the screen height
    void InterstitialSetPeriodShow(std::int32_t _periodShow) override;
    bool InterstitialShow() override;
    std::int32_t RewardGetTimeToShowing() override;
    void AppQuit() override;

    // The AdUnitsAndroid component on the object; no Java call.
    const AdUnitData* GetAdUnitData(engine::GameObject& _objPelnarAdsManager) override;
    void OnBannerHeight(float _height) override;  // _height in screen pixels
    void OnInterstitialClosed() override;
    void AddNetworkAdmob(const std::string& _admobAppId, const std::string& _admobBannerLow,
                         const std::string& _admobBannerMedium, const std::string& _admobBannerHigh,
                         const std::string& _admobInterstitialLow, const std::string& _admobInterstitialMedium,
                         const std::string& _admobInterstitialHigh, const std::string& _admobRewardLow,
                         const std::string& _admobRewardMedium, const std::string& _admobRewardHigh) override;
    void AddNetworkFacebook(const std::string& _facebookAppId, const std::string& _facebookBannerLow,
                            const std::string& _facebookBannerMedium, const std::string& _facebookBannerHigh,
                            const std::string& _facebookInterstitialLow, const std::string& _facebookInterstitialMedium,
                            const std::string& _facebookInterstitialHigh, const std::string& _facebookRewardLow,
                            const std::string& _facebookRewardMedium, const std::string& _facebookRewardHigh) override;
    void AddNetworkVantorAds(const std::string& _vantorGameId) override;
    void CreateBannerXml(bool _startAwake, std::int32_t _gravity, bool _isBackground,
                         const std::string& _color) override;
    void BannerSetBackgroundColor(const std::string& _color) override;
    void RewardShow(bool _isShowIgnore, const std::string& _key, const std::string& _value) override;

private:
    // Screen pixels to a fraction of the screen height.
    float GetScreenBannerHeight(float _height);
    // A report of the SDK through the "IVantorSDK" proxy, on the main thread.
    void OnReport(const engine::java::ProxyCall& _call);

    engine::Engine& m_engine;
    engine::java::Proxy m_proxy;  // this client, as the SDK sees it
    engine::java::Object mc_pelnarSdk;
};

}  // namespace Pelnar::Ads::Platforms::Android
