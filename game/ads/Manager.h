#pragma once
// The ads manager: owns the advertising settings (set on the "_PelnarManager" template), starts
// the layer in two stages, and forwards the game's ad requests to the platform router.
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "game/ads/Delegates.h"
#include "game/ads/Enums.h"

#include <cstdint>
#include <string>
#include <utility>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Pelnar::Ads {

class Manager : public engine::Component {
public:
    void BannerShow();
    void BannerHide();
    void BannerSetGravity(BannerGravity _gravity);
    void BannerSetBackground(bool _isShow);
    void BannerSetBackgroundColor(engine::Color _color);
    float BannerGetHeight();  // fraction of the screen height
    void InterstitialSetPeriodShow(std::int32_t _periodShow);
    // Replaces any pending closing callback, also with an empty one.
    bool InterstitialShow(delegate_OnInterstitialClosed _onInterstitialClosed);
    std::int32_t RewardGetTimeToShowing();
    // _key and _value describe the reward; they come back unchanged in the callback.
    void RewardShow(delegate_OnRewardedNotifier _onRewardedNotifier, const std::string& _key,
                    const std::string& _value);
    void RewardShowIgnore(delegate_OnRewardedNotifier _onRewardedNotifier, const std::string& _key,
                          const std::string& _value);
    void AppQuit();

    // The pause hook: the SDK hears when the application goes to the background and comes back.
    void OnApplicationPause(bool _isPause) override;

protected:
    // First stage: hands the account settings to the router, which makes the client and the SDK.
    void InitLocal(delegate_OnBannerHeight _onBannerHeight);
    // The account token is a secret kept outside the template; PelnarManager reads it in.
    void SetAccountToken(std::string _pelnarAdsToken) { m_pelnarAdsToken = std::move(_pelnarAdsToken); }

private:
    friend void DescribeManager(engine::TypeBuilder<Manager>& t);

    // Second stage, once the SDK has the advertising id: the whole configuration, in this order.
    void OnGetGaid();

    std::string m_pelnarAdsAccountId;
    std::string m_pelnarAdsToken;
    bool m_isTesting = false;
    ContentRating m_contentRating = ContentRating::Children;
    bool m_isAdmob = false;
    bool m_isFacebook = false;
    bool m_isVantorAds = false;
    bool m_isPelnarAdvertising = false;
    bool m_isCrossPromotion = false;
    bool m_isExchange = false;
    bool m_bannerIsUse = false;
    bool m_bannerStartAwake = false;
    bool m_bannerIsBackgraund = false;
    engine::Color m_bannerBackgraungColor{0, 0, 0, 0};
    BannerGravity m_bannerGravity = BannerGravity::Bottom;
    bool m_interstitialIsUse = false;
    std::int32_t m_interstitialPeriodShow = 0;
    bool m_rewardIsUse = false;
};

}  // namespace Pelnar::Ads
