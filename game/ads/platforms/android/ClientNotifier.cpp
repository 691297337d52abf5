/*
 * Carries ad events from the SDK to the game's Notifier for one ad unit type. Registering builds a
 * proxy, hands it to the SDK's registry object under a method named after the type, and parks it
 * in an engine service. From then on a Java call arrives as a ProxyCall on the main thread, is
 * matched by method name, unpacked by argument position and passed on with its numbers cast to
 * enums. The notifier may be destroyed before its proxy, so each event first checks that it still
 * exists.
 */
#include "game/ads/platforms/android/ClientNotifier.h"

#include "engine/core/Log.h"
#include "engine/java/JavaCall.h"
#include "engine/loop/Engine.h"
#include "game/ads/Notifier.h"
#include "game/ads/Utils.h"

#include <memory>
#include <string>
#include <vector>

namespace Pelnar::Ads::Platforms::Android {
namespace {
namespace java = engine::java;

// The text is the tail of a Java method name, not a label: changing a spelling changes which
// method the constructor calls.
std::string_view AdUnitTypeName(Enums::EAdUnitType _adUnitType) {
    switch (_adUnitType) {
        case Enums::EAdUnitType::_BANNER: return "_BANNER";
        case Enums::EAdUnitType::_INTERSTITIAL: return "_INTERSTITIAL";
        case Enums::EAdUnitType::_REWARD: return "_REWARD";
        case Enums::EAdUnitType::_ERROR: return "_ERROR";
    }
    // Reached only by a value outside the enumerators.
    return "_ERROR";
}

// The SDK sends both enums as plain integers, so their numbering must agree with the Java side.
Enums::EAdNetworkType Network(std::int32_t _number) { return static_cast<Enums::EAdNetworkType>(_number); }
Enums::EAdUnitPrice Price(std::int32_t _number) { return static_cast<Enums::EAdUnitPrice>(_number); }
}  // namespace

// The engine keeps the notifier proxies for as long as it runs; the Java registry holds their
// Java side, which outlives them harmlessly.
class NotifierProxies : public engine::Service {
public:
    explicit NotifierProxies(engine::Engine&) {}
    // Nothing removes an entry: a proxy whose notifier is destroyed stays here, and its later
    // events end in Target.
    void Keep(std::unique_ptr<ClientNotifier> _proxy) { m_proxies.push_back(std::move(_proxy)); }

private:
    // Held by pointer so that a growing vector never moves a ClientNotifier, whose callback has
    // captured its address.
    std::vector<std::unique_ptr<ClientNotifier>> m_proxies;
};

void ClientNotifier::Register(engine::Engine& _engine, Notifier& _notifierClient, Enums::EAdUnitType _adUnitType) {
    // The constructor is private, which rules out make_unique here.
    _engine.Get<NotifierProxies>().Keep(
        std::unique_ptr<ClientNotifier>(new ClientNotifier(_engine, _notifierClient, _adUnitType)));
}

ClientNotifier::ClientNotifier(engine::Engine& _engine, Notifier& _notifierClient, Enums::EAdUnitType _adUnitType)
    : m_proxy(_engine.mainThread(), Utils::IOnNotifier, [this](const java::ProxyCall& call) { OnReport(call); }) {
    mc_notifierClient = &_notifierClient;
    mc_notifierSDK = java::CallStaticObject(Utils::NotifierAdUnitType, "getInstance", Utils::NotifierAdUnitType);
    // For a banner this gives "AddNotifier_BANNER": the underscore comes from the enumerator's
    // name.
    const std::string method = "AddNotifier" + std::string(AdUnitTypeName(_adUnitType));
    java::Call(mc_notifierSDK, method, m_proxy);
}

void ClientNotifier::OnReport(const java::ProxyCall& _call) {
    // The reads wait inside lambdas until a name has matched, so an unknown method with fewer
    // arguments is only logged.
    const auto network = [&] { return _call.Get<std::int32_t>(0); };
    const auto price = [&] { return _call.Get<std::int32_t>(1); };
    if (_call.method == "OnLoaded") OnLoaded(network(), price());
    else if (_call.method == "OnFailedToLoad") OnFailedToLoad(network(), price(), _call.Get<std::string>(2));
    else if (_call.method == "OnShowing") OnShowing(network(), price());
    else if (_call.method == "OnClicked") OnClicked(network(), price());
    else if (_call.method == "OnClosed") OnClosed(network(), price());
    else if (_call.method == "OnRewarded")
        OnRewarded(network(), price(), _call.Get<bool>(2), _call.Get<std::string>(3), _call.Get<std::string>(4));
    else engine::Log::Warning("{}.{} is no ad event this proxy knows; ignored", _call.interfaceName, _call.method);
}

// Looks the reference up anew for each event, since the notifier can go away between two of them
// while Java still holds the proxy.
Notifier* ClientNotifier::Target(const char* _event) {
    Notifier* notifier = mc_notifierClient.get();
    if (!notifier) engine::Log::Warning("{} reached a notifier proxy whose notifier is gone; dropped", _event);
    return notifier;
}

void ClientNotifier::OnLoaded(std::int32_t _adNetworkType, std::int32_t _adUnitPrice) {
    if (Notifier* notifier = Target("OnLoaded")) notifier->OnLoaded(Network(_adNetworkType), Price(_adUnitPrice));
}

void ClientNotifier::OnFailedToLoad(std::int32_t _adNetworkType, std::int32_t _adUnitPrice,
                                    const std::string& _messageError) {
    if (Notifier* notifier = Target("OnFailedToLoad"))
        notifier->OnFailedToLoad(Network(_adNetworkType), Price(_adUnitPrice), _messageError);
}

void ClientNotifier::OnShowing(std::int32_t _adNetworkType, std::int32_t _adUnitPrice) {
    if (Notifier* notifier = Target("OnShowing")) notifier->OnShowing(Network(_adNetworkType), Price(_adUnitPrice));
}

void ClientNotifier::OnClicked(std::int32_t _adNetworkType, std::int32_t _adUnitPrice) {
    if (Notifier* notifier = Target("OnClicked")) notifier->OnClicked(Network(_adNetworkType), Price(_adUnitPrice));
}

void ClientNotifier::OnClosed(std::int32_t _adNetworkType, std::int32_t _adUnitPrice) {
    if (Notifier* notifier = Target("OnClosed")) notifier->OnClosed(Network(_adNetworkType), Price(_adUnitPrice));
}

// A false flag is forwarded too, not dropped here, with key and value unchanged.
void ClientNotifier::OnRewarded(std::int32_t _adNetworkType, std::int32_t _adUnitPrice, bool _isRewardedComplite,
                                const std::string& _key, const std::string& _value) {
    if (Notifier* notifier = Target("OnRewarded"))
        notifier->OnRewarded(Network(_adNetworkType), Price(_adUnitPrice), _isRewardedComplite, _key, _value);
}

}  // namespace Pelnar::Ads::Platforms::Android
