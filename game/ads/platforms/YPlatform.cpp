#include "game/ads/platforms/YPlatform.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/ads/NotifierReward.h"
#include "game/ads/SilentNotifiers.h"
#include "game/ads/platforms/AdUnitData.h"
#include "game/ads/platforms/dummy/AdUnitsDummy.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Pelnar::Ads::Platforms {
namespace {
// Notifiers have private constructors: only the router adds them.
template <class N>
void AttachNotifier(engine::GameObject& object, N* notifier) {
    // The object takes ownership of the notifier. The type is looked up from N because the pointer
    // handed over is only a Component.
    object.Attach(std::unique_ptr<engine::Component>(notifier), engine::FindTypeInfo(typeid(N)));
}
}  // namespace

YPlatform::YPlatform(engine::Engine& engine) : m_platformClients(BuildPlatformClients(engine)) {}

// Needs a current engine, as the router is one of that engine's services.
YPlatform& YPlatform::getInstance() { return engine::Engine::Current().Get<YPlatform>(); }

bool YPlatform::InitPlatform(delegate_OnGetGaid _onGetGaid, delegate_OnBannerHeight _onBannerHeight,
                             const std::string& _pelnarAdsAccountId, const std::string& _pelnarAdsToken,
                             const std::string& _packageName, std::int32_t _contentRating, bool _isTesting) {
    // The callbacks are stored before the client is made, so a report that arrives during its
    // creation finds them. They are also replaced when a client already exists and the call
    // returns false.
    mDel_onGetGaid = std::move(_onGetGaid);
    mDel_onBannerHeight = std::move(_onBannerHeight);
    if (mi_platformClient) return false;
    // The pointer is set only once createClient returns, so a request made while the client is
    // being built is still dropped. If creation throws, it stays null and a later InitPlatform can
    // try again.
    mi_platformClient =
        m_platformClients.createClient(_pelnarAdsAccountId, _pelnarAdsToken, _packageName, _contentRating, _isTesting);
    return true;
}

// Puts the three notifiers on a new child object of the given parent. Nothing looks for an earlier
// "_YNotifier", so each call adds another set.
void YPlatform::SetNotifier(engine::Transform& _objTransformParent) {
    engine::GameObject& parent = _objTransformParent.gameObject();
    engine::GameObject& notifiers = parent.scene().CreateObject("_YNotifier", &parent);
    AttachNotifier(notifiers, new NotifierBanner());
    AttachNotifier(notifiers, new NotifierInterstitial());
    AttachNotifier(notifiers, new NotifierReward());
}

bool YPlatform::SetAdUnitData(bool _isTesting, engine::GameObject& _objPelnarAdsManager) {
    // Test mode needs a client too, because the test ids are sent through it like the real ones.
    if (!mi_platformClient) return false;
    if (_isTesting) {
        const auto* dummy = _objPelnarAdsManager.GetComponent<Dummy::AdUnitsDummy>();
        // This assignment frees the test data of an earlier call, which m_adUnitData may still
        // point to, so the next line must repoint it at once.
        m_testAdUnitData = dummy ? dummy->SetData() : nullptr;
        m_adUnitData = m_testAdUnitData.get();
    } else {
        // Borrowed from a component on the manager's object, so the router must not delete it.
        // Test data is owned through m_testAdUnitData instead.
        m_adUnitData = mi_platformClient->GetAdUnitData(_objPelnarAdsManager);
    }
    // Reached in both modes when the expected component is missing. No network has been sent yet,
    // so the client never gets a partial set from this call.
    if (!m_adUnitData) {
        engine::Log::Error("No ad unit data on {}: the ads start-up stops before the ad unit ids",
                           _objPelnarAdsManager.name);
        return false;
    }
    const NetworkIDs& admob = m_adUnitData->GetAdmob();
    mi_platformClient->AddNetworkAdmob(admob.GetAppId(), admob.GetBannerLow(), admob.GetBannerMedium(),
                                       admob.GetBannerHigh(), admob.GetInterstitialLow(), admob.GetInterstitialMedium(),
                                       admob.GetInterstitialHigh(), admob.GetRewardLow(), admob.GetRewardMedium(),
                                       admob.GetRewardHigh());
    const NetworkIDs& facebook = m_adUnitData->GetFacebook();
    mi_platformClient->AddNetworkFacebook(
        facebook.GetAppId(), facebook.GetBannerLow(), facebook.GetBannerMedium(), facebook.GetBannerHigh(),
        facebook.GetInterstitialLow(), facebook.GetInterstitialMedium(), facebook.GetInterstitialHigh(),
        facebook.GetRewardLow(), facebook.GetRewardMedium(), facebook.GetRewardHigh());
    mi_platformClient->AddNetworkVantorAds(m_adUnitData->GetVantorGameId());
    return true;
}

void YPlatform::CreateBannerXml(bool _startAwake, std::int32_t _gravity, bool _isBackground,
                                const engine::Color& _color) {
    // Only the colour changes form here; the gravity is already a number, unlike in
    // BannerSetGravity.
    if (mi_platformClient)
        mi_platformClient->CreateBannerXml(_startAwake, _gravity, _isBackground, GetColorConversion(_color));
}

void YPlatform::BannerSetBackgroundColor(const engine::Color& _color) {
    if (mi_platformClient) mi_platformClient->BannerSetBackgroundColor(GetColorConversion(_color));
}

void YPlatform::RewardShow(bool _isShowIgnore, delegate_OnRewardedNotifier _onRewardedNotifier, const std::string& _key,
                           const std::string& _value) {
    // The callback goes to the reward notifier before the client is asked to show, so a reward
    // reported during that call finds it. Without a notifier the callback is dropped, but the ad
    // is still requested.
    if (NotifierReward* reward = NotifierReward::getInstance())
        reward->SetOnRewarded(std::move(_onRewardedNotifier), _key, _value);
    if (mi_platformClient) mi_platformClient->RewardShow(_isShowIgnore, _key, _value);
}

void YPlatform::OnGetGaid() {
    // A copy: the start-up it runs may hand the router a new callback.
    if (const delegate_OnGetGaid onGetGaid = mDel_onGetGaid) onGetGaid();
}

// A height reported after the callback was used is ignored until InitPlatform stores a new one.
void YPlatform::OnBannerHeight(float _height) {
    if (const auto onBannerHeight = std::exchange(mDel_onBannerHeight, nullptr)) onBannerHeight(_height);
}

void YPlatform::OnInterstitialClosed() {
    // The callback is a public member, so setting it again before the ad closes replaces the
    // earlier one, which then never runs.
    if (const auto onClosed = std::exchange(mDel_onInterstitialClosed, nullptr)) onClosed();
}

// Before a client exists (InitPlatform not run, or its client failed to build) requests go nowhere.
void YPlatform::ScenarioInit(bool _bannerIsUse, bool _interstitialIsUse, bool _rewardIsUse) {
    if (mi_platformClient) mi_platformClient->ScenarioInit(_bannerIsUse, _interstitialIsUse, _rewardIsUse);
}

void YPlatform::SetNetworksParams(bool _isAdmob, bool _isFacebook, bool _isVantorAds, bool _isCrossPromotion,
                                  bool _isExchange, bool _isPelnarAdvertising) {
    if (mi_platformClient)
        mi_platformClient->SetNetworksParams(_isAdmob, _isFacebook, _isVantorAds, _isCrossPromotion, _isExchange,
                                             _isPelnarAdvertising);
}

void YPlatform::Start() {
    if (mi_platformClient) mi_platformClient->Start();
}

void YPlatform::ApplicationPause(bool _isPause) {
    if (mi_platformClient) mi_platformClient->ApplicationPause(_isPause);
}

void YPlatform::BannerShow() {
    if (mi_platformClient) mi_platformClient->BannerShow();
}

void YPlatform::BannerHide() {
    if (mi_platformClient) mi_platformClient->BannerHide();
}

void YPlatform::BannerSetGravity(BannerGravity _gravity) {
    if (mi_platformClient) mi_platformClient->BannerSetGravity(_gravity);
}

void YPlatform::BannerSetBackground(bool _isShow) {
    if (mi_platformClient) mi_platformClient->BannerSetBackground(_isShow);
}

// A result of 0 can mean that there is no client as well as that the client reported no height.
float YPlatform::BannerGetHeight() { return mi_platformClient ? mi_platformClient->BannerGetHeight() : 0.0f; }

void YPlatform::InterstitialSetPeriodShow(std::int32_t _periodShow) {
    if (mi_platformClient) mi_platformClient->InterstitialSetPeriodShow(_periodShow);
}

bool YPlatform::InterstitialShow() { return mi_platformClient && mi_platformClient->InterstitialShow(); }

std::int32_t YPlatform::RewardGetTimeToShowing() {
    return mi_platformClient ? mi_platformClient->RewardGetTimeToShowing() : 0;
}

void YPlatform::AppQuit() {
    if (mi_platformClient) mi_platformClient->AppQuit();
}

// Swaps both factories together. A client already made stays in use, because InitPlatform does not
// call createClient again.
void YPlatform::SetPlatformClients(PlatformClients _platformClients) {
    m_platformClients = std::move(_platformClients);
}

// Alpha is not read. Red 1, green 0.5 and blue 0 give "#FF7F00".
std::string YPlatform::GetColorConversion(const engine::Color& _color) {
    // Appended in place: chained operator+ on temporaries trips a false -Wrestrict in g++ 12 at -O3.
    std::string hex = "#";
    for (const float channel : {_color.r, _color.g, _color.b}) hex += toHEX(channel);
    return hex;
}

// Two hex digits of the low eight bits of x * 255, rounded toward zero; values outside 0..1 wrap.
std::string YPlatform::toHEX(float x) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // The limits below are 2^31, which a float holds exactly; the largest 32-bit integer would
    // round up to it. So 2^31 itself must be pinned, while -2^31 still converts.
    const float scaled = x * 255.0f;
    // Converting a value outside the integer range is undefined: pin it (and NaN) first.
    const std::int32_t n = std::isnan(scaled)        ? 0
                           : scaled >= 2147483648.0f ? std::numeric_limits<std::int32_t>::max()
                           : scaled < -2147483648.0f ? std::numeric_limits<std::int32_t>::min()
                                                     : static_cast<std::int32_t>(scaled);
    // Masking keeps both indices within 0..15, even for negative n. 0.5 gives 127 and "7F"; 1.1
    // gives 280, whose low eight bits are 24, so "18"; -0.1 gives -25 and "E7".
    return {kDigits[(n >> 4) & 15], kDigits[n & 15]};
}

}  // namespace Pelnar::Ads::Platforms
