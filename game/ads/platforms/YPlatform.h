#pragma once
// The platform router: holds the one platform client, forwards every request to it, turns colours
// into text and ad unit data into per-network calls, and keeps the one-shot callbacks the clients
// fire when the SDK reports back. It lives as long as the engine (the application).
#include "engine/loop/Engine.h"
#include "game/ads/Delegates.h"
#include "game/ads/platforms/AdUnitData.h"
#include "game/ads/platforms/IPlatformClient.h"
#include "game/ads/platforms/IPlatformClientExtra.h"
#include "game/ads/platforms/IYPlatform.h"
#include "game/ads/platforms/PlatformClients.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Pelnar::Ads::Platforms {

class YPlatform : public engine::Service, public IYPlatform, public IPlatformClientExtra {
public:
    explicit YPlatform(engine::Engine&);

    // The single router of the running engine, created at first use.
    static YPlatform& getInstance();

    // IYPlatform
    bool InitPlatform(delegate_OnGetGaid _onGetGaid, delegate_OnBannerHeight _onBannerHeight,
                      const std::string& _pelnarAdsAccountId, const std::string& _pelnarAdsToken,
                      const std::string& _packageName, std::int32_t _contentRating, bool _isTesting) override;
    void SetNotifier(engine::Transform& _objTransformParent) override;
    bool SetAdUnitData(bool _isTesting, engine::GameObject& _objPelnarAdsManager) override;
    void CreateBannerXml(bool _startAwake, std::int32_t _gravity, bool _isBackground,
                         const engine::Color& _color) override;
    void BannerSetBackgroundColor(const engine::Color& _color) override;
    void RewardShow(bool _isShowIgnore, delegate_OnRewardedNotifier _onRewardedNotifier, const std::string& _key,
                    const std::string& _value) override;

    // IPlatformClientExtra: OnGetGaid fires the manager's start-up; the rest forward to the client.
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
    float BannerGetHeight() override;
    void InterstitialSetPeriodShow(std::int32_t _periodShow) override;
    bool InterstitialShow() override;
    std::int32_t RewardGetTimeToShowing() override;
    void AppQuit() override;

    // Reports from the clients: each one-shot callback fires once and is cleared before it runs,
    // so a callback that asks for a new one keeps it.
    void OnBannerHeight(float _height);
    void OnInterstitialClosed();

    // Replaces the build's own clients; only before InitPlatform has made one.
    void SetPlatformClients(PlatformClients _platformClients);
    const PlatformClients& platformClients() const { return m_platformClients; }

    // Set by the ads manager's InterstitialShow, fired by OnInterstitialClosed.
    delegate_OnInterstitialClosed mDel_onInterstitialClosed;

private:
    static std::string GetColorConversion(const engine::Color& _color);
    static std::string toHEX(float x);

    delegate_OnGetGaid mDel_onGetGaid;
    delegate_OnBannerHeight mDel_onBannerHeight;
    std::unique_ptr<AdUnitData> m_testAdUnitData;  // the test ids AdUnitsDummy made, owned here
    const AdUnitData* m_adUnitData = nullptr;      // the ad unit data in use
    PlatformClients m_platformClients;
    std::unique_ptr<IPlatformClient> mi_platformClient;
};

}  // namespace Pelnar::Ads::Platforms
