/*
 * Declares the calls the router passes on to its client with the same arguments, so a call added
 * here has to be implemented on both sides. OnGetGaid runs the other way: the client reports it to
 * the router.
 */
#pragma once
// Requests shared by the platform router and every platform client.
#include "game/ads/Enums.h"

#include <cstdint>

namespace Pelnar::Ads::Platforms {

class IPlatformClientExtra {
public:
    virtual ~IPlatformClientExtra() = default;

    virtual void OnGetGaid() = 0;
    virtual void ScenarioInit(bool _bannerIsUse, bool _interstitialIsUse, bool _rewardIsUse) = 0;
    virtual void SetNetworksParams(bool _isAdmob, bool _isFacebook, bool _isVantorAds, bool _isCrossPromotion,
                                   bool _isExchange, bool _isPelnarAdvertising) = 0;
    virtual void Start() = 0;
    virtual void ApplicationPause(bool _isPause) = 0;
    virtual void BannerShow() = 0;
    virtual void BannerHide() = 0;
    virtual void BannerSetGravity(BannerGravity _gravity) = 0;
    virtual void BannerSetBackground(bool _isShow) = 0;
    virtual float BannerGetHeight() = 0;  // fraction of the screen height
    virtual void InterstitialSetPeriodShow(std::int32_t _periodShow) = 0;
    // The router also answers false here while it has no client, just as its two number getters
    // then answer 0.
    virtual bool InterstitialShow() = 0;
    virtual std::int32_t RewardGetTimeToShowing() = 0;
    virtual void AppQuit() = 0;
};

}  // namespace Pelnar::Ads::Platforms
