/*
 * Starts the advertising layer in two stages and passes the game's requests on to the one platform
 * router. InitLocal hands over the account settings together with a callback; when the router
 * fires it, OnGetGaid sends the remaining configuration and starts the router. The settings fields
 * must be filled before InitLocal runs, since both stages read them as they then stand. The
 * request methods keep nothing in the manager itself: even the closing callback of an interstitial
 * is stored in the router.
 */
#include "game/ads/Manager.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/ads/platforms/YPlatform.h"

#include <utility>

namespace Pelnar::Ads {
using Platforms::YPlatform;

// Reads the account token from its field, so SetAccountToken has to come first; a token set later
// would not reach this call. The banner height callback is moved on to the router and no copy
// stays here.
void Manager::InitLocal(delegate_OnBannerHeight _onBannerHeight) {
    YPlatform& platform = YPlatform::getInstance();
    // The router may fire this after the manager is gone; then it does nothing.
    delegate_OnGetGaid onGetGaid = [self = engine::Ref<Manager>(this)] {
        if (self) self->OnGetGaid();
    };
    const std::string packageName = engine::Engine::Current().platform().applicationIdentifier();
    // A refusal ends up only in the log: this method returns nothing, so PelnarManager::Init
    // answers true all the same.
    if (!platform.InitPlatform(std::move(onGetGaid), std::move(_onBannerHeight), m_pelnarAdsAccountId, m_pelnarAdsToken,
                               packageName, static_cast<std::int32_t>(m_contentRating), m_isTesting))
        engine::Log::Error("InitPlatform = ERROR");
}

void Manager::OnGetGaid() {
    YPlatform& platform = YPlatform::getInstance();
    platform.SetNotifier(transform());
    platform.ScenarioInit(m_bannerIsUse, m_interstitialIsUse, m_rewardIsUse);
    platform.SetNetworksParams(m_isAdmob, m_isFacebook, m_isVantorAds, m_isCrossPromotion, m_isExchange,
                               m_isPelnarAdvertising);
    // Without ad unit data the second stage ends here: no banner is created, the interstitial
    // period is not passed on and Start is not called. The notifier, the scenario and the network
    // switches have been sent by then.
    if (!platform.SetAdUnitData(m_isTesting, gameObject())) return;
    platform.CreateBannerXml(m_bannerStartAwake, static_cast<std::int32_t>(m_bannerGravity), m_bannerIsBackgraund,
                             m_bannerBackgraungColor);
    // Uses the same path as a later change from the game, so the template's period and a new one
    // reach the router alike.
    InterstitialSetPeriodShow(m_interstitialPeriodShow);
    // Comes last, so that the router holds the whole configuration when it starts.
    platform.Start();
}

void Manager::OnApplicationPause(bool _isPause) { YPlatform::getInstance().ApplicationPause(_isPause); }

void Manager::BannerShow() { YPlatform::getInstance().BannerShow(); }
void Manager::BannerHide() { YPlatform::getInstance().BannerHide(); }
void Manager::BannerSetGravity(BannerGravity _gravity) { YPlatform::getInstance().BannerSetGravity(_gravity); }
void Manager::BannerSetBackground(bool _isShow) { YPlatform::getInstance().BannerSetBackground(_isShow); }
void Manager::BannerSetBackgroundColor(engine::Color _color) {
    YPlatform::getInstance().BannerSetBackgroundColor(_color);
}
float Manager::BannerGetHeight() { return YPlatform::getInstance().BannerGetHeight(); }
void Manager::InterstitialSetPeriodShow(std::int32_t _periodShow) {
    YPlatform::getInstance().InterstitialSetPeriodShow(_periodShow);
}

bool Manager::InterstitialShow(delegate_OnInterstitialClosed _onInterstitialClosed) {
    YPlatform& platform = YPlatform::getInstance();
    // Stored before the request, so the callback is already in place if the ad closes while the
    // router is still showing it. It stays stored whatever the router answers; a false result does
    // not clear it here.
    platform.mDel_onInterstitialClosed = std::move(_onInterstitialClosed);
    return platform.InterstitialShow();
}

std::int32_t Manager::RewardGetTimeToShowing() { return YPlatform::getInstance().RewardGetTimeToShowing(); }

void Manager::RewardShow(delegate_OnRewardedNotifier _onRewardedNotifier, const std::string& _key,
                         const std::string& _value) {
    // The two reward requests differ only in this first argument: false here, true in
    // RewardShowIgnore.
    YPlatform::getInstance().RewardShow(false, std::move(_onRewardedNotifier), _key, _value);
}

void Manager::RewardShowIgnore(delegate_OnRewardedNotifier _onRewardedNotifier, const std::string& _key,
                               const std::string& _value) {
    YPlatform::getInstance().RewardShow(true, std::move(_onRewardedNotifier), _key, _value);
}

void Manager::AppQuit() { YPlatform::getInstance().AppQuit(); }

// The token is not a template field: a secret never goes into the repository.
void DescribeManager(engine::TypeBuilder<Manager>& t) {
    // The strings are the names under which the settings are filled in, so they must keep their
    // spelling, odd ones included, even when a member is renamed.
    t.field("m_pelnarAdsAccountId", &Manager::m_pelnarAdsAccountId);
    t.field("m_isTesting", &Manager::m_isTesting);
    t.field("m_contentRating", &Manager::m_contentRating);
    t.field("m_isAdmob", &Manager::m_isAdmob);
    t.field("m_isFacebook", &Manager::m_isFacebook);
    t.field("m_isVantorAds", &Manager::m_isVantorAds);
    t.field("m_isPelnarAdvertising", &Manager::m_isPelnarAdvertising);
    t.field("m_isCrossPromotion", &Manager::m_isCrossPromotion);
    t.field("m_isExchange", &Manager::m_isExchange);
    t.field("m_bannerIsUse", &Manager::m_bannerIsUse);
    t.field("m_bannerStartAwake", &Manager::m_bannerStartAwake);
    t.field("m_bannerIsBackgraund", &Manager::m_bannerIsBackgraund);
    t.field("m_bannerBackgraungColor", &Manager::m_bannerBackgraungColor);
    t.field("m_bannerGravity", &Manager::m_bannerGravity);
    t.field("m_interstitialIsUse", &Manager::m_interstitialIsUse);
    t.field("m_interstitialPeriodShow", &Manager::m_interstitialPeriodShow);
    t.field("m_rewardIsUse", &Manager::m_rewardIsUse);
    // The three show requests that take a callback are not listed, so they are reached from code
    // and not by name.
    t.method("BannerShow", &Manager::BannerShow);
    t.method("BannerHide", &Manager::BannerHide);
    t.method("BannerSetGravity", &Manager::BannerSetGravity);
    t.method("BannerSetBackground", &Manager::BannerSetBackground);
    t.method("BannerSetBackgroundColor", &Manager::BannerSetBackgroundColor);
    t.method("BannerGetHeight", &Manager::BannerGetHeight);
    t.method("InterstitialSetPeriodShow", &Manager::InterstitialSetPeriodShow);
    t.method("RewardGetTimeToShowing", &Manager::RewardGetTimeToShowing);
    t.method("AppQuit", &Manager::AppQuit);
}

ENGINE_REGISTER(Manager, "Manager") { DescribeManager(t); }

}  // namespace Pelnar::Ads
