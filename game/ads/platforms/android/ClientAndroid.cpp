/*
 * Carries the router's requests to a Java SDK object and the SDK's reports back to the router. The
 * constructor creates that object and gives it a proxy, whose calls land in OnReport and are
 * sorted by method name. Requests are calls by name on mc_pelnarSdk, so names, argument order and
 * argument types must match the Java methods; the C++ compiler cannot check them. Banner heights
 * are turned into a fraction of the screen height in both directions they arrive, by report and by
 * query.
 */
#include "game/ads/platforms/android/ClientAndroid.h"

#include "engine/core/Log.h"
#include "engine/java/JavaCall.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/ads/Utils.h"
#include "game/ads/platforms/YPlatform.h"
#include "game/ads/platforms/android/AdUnitsAndroid.h"

namespace Pelnar::Ads::Platforms::Android {
namespace {
namespace java = engine::java;
// The class of the player's "currentActivity" field and of the SDK constructor's first argument.
constexpr std::string_view kActivityClass = "android.app.Activity";
}  // namespace

// The proxy's handler captures this, so the client must stay at one address and outlive any report
// delivered to it.
ClientAndroid::ClientAndroid(engine::Engine& _engine, const std::string& _pelnarAdsAccountId,
                             const std::string& _pelnarAdsToken, const std::string& _packageName,
                             std::int32_t _contentRating, bool _isTesting)
    : m_engine(_engine),
      m_proxy(_engine.mainThread(), Utils::IOnVantorSDK, [this](const java::ProxyCall& call) { OnReport(call); }) {
    // The activity is read once, here, so the player's static field must already hold it when the
    // router makes the client.
    const java::Object activity = java::GetStaticObjectField(Utils::VantorPlayer, "currentActivity", kActivityClass);
    // Comes last because the SDK receives the proxy and may report as soon as it exists. As()
    // names the class the activity is passed as, so that it fits the constructor's first
    // parameter.
    mc_pelnarSdk = java::New(Utils::PelnarSDK, java::As(activity, kActivityClass), m_proxy, _pelnarAdsAccountId,
                             _pelnarAdsToken, _packageName, _contentRating, _isTesting);
}

// Method names are compared exactly, including case. A report added to the Java interface needs a
// branch here; until then it is logged and has no other effect.
void ClientAndroid::OnReport(const java::ProxyCall& _call) {
    if (_call.method == "OnGetGaid") OnGetGaid();
    else if (_call.method == "OnBannerHeight") OnBannerHeight(_call.Get<float>(0));
    else if (_call.method == "OnInterstitialClosed") OnInterstitialClosed();
    else engine::Log::Warning("{}.{} is no report this client knows; ignored", _call.interfaceName, _call.method);
}

void ClientAndroid::OnGetGaid() { YPlatform::getInstance().OnGetGaid(); }

// The router's callback gets the fraction, not the SDK's own number, so it agrees with what
// BannerGetHeight returns.
void ClientAndroid::OnBannerHeight(float _height) {
    YPlatform::getInstance().OnBannerHeight(GetScreenBannerHeight(_height));
}

void ClientAndroid::OnInterstitialClosed() { YPlatform::getInstance().OnInterstitialClosed(); }

// The height must be in the same unit as ScreenSize(). A banner of 120 on a screen 2400 high gives
// 0.05. The size is read on each call, so a changed screen size counts from the next one.
float ClientAndroid::GetScreenBannerHeight(float _height) { return _height / m_engine.platform().ScreenSize().y; }

void ClientAndroid::ScenarioInit(bool _bannerIsUse, bool _interstitialIsUse, bool _rewardIsUse) {
    java::Call(mc_pelnarSdk, "ScenarioInit", _bannerIsUse, _interstitialIsUse, _rewardIsUse);
}

void ClientAndroid::SetNetworksParams(bool _isAdmob, bool _isFacebook, bool _isVantorAds, bool _isCrossPromotion,
                                      bool _isExchange, bool _isPelnarAdvertising) {
    java::Call(mc_pelnarSdk, "SetNetworksParams", _isAdmob, _isFacebook, _isVantorAds, _isCrossPromotion, _isExchange,
               _isPelnarAdvertising);
}

void ClientAndroid::Start() { java::Call(mc_pelnarSdk, "Start"); }

void ClientAndroid::ApplicationPause(bool _isPause) { java::Call(mc_pelnarSdk, "ApplicationPause", _isPause); }

void ClientAndroid::BannerShow() { java::Call(mc_pelnarSdk, "BannerShow"); }

void ClientAndroid::BannerHide() { java::Call(mc_pelnarSdk, "BannerHide"); }

void ClientAndroid::BannerSetGravity(BannerGravity _gravity) {
    // Java receives the enum's number, so renumbering BannerGravity would change what the SDK is
    // told.
    java::Call(mc_pelnarSdk, "BannerSetGravity", static_cast<std::int32_t>(_gravity));
}

void ClientAndroid::BannerSetBackground(bool _isShow) { java::Call(mc_pelnarSdk, "BannerSetBackground", _isShow); }

float ClientAndroid::BannerGetHeight() {
    // The template argument names the Java method's return type, here and in the other calls that
    // return a value.
    return GetScreenBannerHeight(java::Call<float>(mc_pelnarSdk, "BannerGetHeight"));
}

void ClientAndroid::InterstitialSetPeriodShow(std::int32_t _periodShow) {
    java::Call(mc_pelnarSdk, "InterstitialSetPeriodShow", _periodShow);
}

// Returns the SDK's immediate answer. The closing of the ad is reported separately, through
// OnInterstitialClosed.
bool ClientAndroid::InterstitialShow() { return java::Call<bool>(mc_pelnarSdk, "InterstitialShow"); }

std::int32_t ClientAndroid::RewardGetTimeToShowing() {
    return java::Call<std::int32_t>(mc_pelnarSdk, "RewardGetTimeToShowing");
}

void ClientAndroid::AppQuit() { java::Call(mc_pelnarSdk, "AppQuit"); }

// Looks for the Android component, not just any AdUnitData. The object keeps ownership, and a null
// result makes the router's SetAdUnitData log an error and return false.
const AdUnitData* ClientAndroid::GetAdUnitData(engine::GameObject& _objPelnarAdsManager) {
    return _objPelnarAdsManager.GetComponent<AdUnitsAndroid>();
}

// The ten strings go app id first, then banner, interstitial and reward, each low to high. They
// share one type, so a swap would compile and send an id for the wrong tier.
void ClientAndroid::AddNetworkAdmob(const std::string& _admobAppId, const std::string& _admobBannerLow,
                                    const std::string& _admobBannerMedium, const std::string& _admobBannerHigh,
                                    const std::string& _admobInterstitialLow,
                                    const std::string& _admobInterstitialMedium,
                                    const std::string& _admobInterstitialHigh, const std::string& _admobRewardLow,
                                    const std::string& _admobRewardMedium, const std::string& _admobRewardHigh) {
    java::Call(mc_pelnarSdk, "AddNetworkAdmob", _admobAppId, _admobBannerLow, _admobBannerMedium, _admobBannerHigh,
               _admobInterstitialLow, _admobInterstitialMedium, _admobInterstitialHigh, _admobRewardLow,
               _admobRewardMedium, _admobRewardHigh);
}

void ClientAndroid::AddNetworkFacebook(const std::string& _facebookAppId, const std::string& _facebookBannerLow,
                                       const std::string& _facebookBannerMedium,
                                       const std::string& _facebookBannerHigh,
                                       const std::string& _facebookInterstitialLow,
                                       const std::string& _facebookInterstitialMedium,
                                       const std::string& _facebookInterstitialHigh,
                                       const std::string& _facebookRewardLow,
                                       const std::string& _facebookRewardMedium,
                                       const std::string& _facebookRewardHigh) {
    // Uses the same order as AddNetworkAdmob; only the Java method differs.
    java::Call(mc_pelnarSdk, "AddNetworkFacebook", _facebookAppId, _facebookBannerLow, _facebookBannerMedium,
               _facebookBannerHigh, _facebookInterstitialLow, _facebookInterstitialMedium, _facebookInterstitialHigh,
               _facebookRewardLow, _facebookRewardMedium, _facebookRewardHigh);
}

void ClientAndroid::AddNetworkVantorAds(const std::string& _vantorGameId) {
    java::Call(mc_pelnarSdk, "AddNetworkVantorAds", _vantorGameId);
}

void ClientAndroid::CreateBannerXml(bool _startAwake, std::int32_t _gravity, bool _isBackground,
                                    const std::string& _color) {
    // The colour arrives as text already made by the router, so it is passed on without
    // conversion.
    java::Call(mc_pelnarSdk, "CreateBannerXml", _startAwake, _gravity, _isBackground, _color);
}

void ClientAndroid::BannerSetBackgroundColor(const std::string& _color) {
    java::Call(mc_pelnarSdk, "BannerSetBackgroundColor", _color);
}

void ClientAndroid::RewardShow(bool _isShowIgnore, const std::string& _key, const std::string& _value) {
    // The router has given the same key and value to the reward notifier just before this call, so
    // both sides hold the same pair.
    java::Call(mc_pelnarSdk, "RewardShow", _isShowIgnore, _key, _value);
}

}  // namespace Pelnar::Ads::Platforms::Android
