#pragma once
// The proxy of "INotifier" for one ad unit type: registers with the SDK's notifier registry and
// hands each ad event to its notifier on the main thread.
#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"
#include "engine/scene/Ref.h"
#include "game/ads/Enums.h"
#include "game/ads/platforms/IOnNotifier.h"

namespace engine {
class Engine;
}

namespace Pelnar::Ads {
class Notifier;
}

namespace Pelnar::Ads::Platforms::Android {

class ClientNotifier : public IOnNotifier {
public:
    // Creates the proxy for the notifier and registers it through "AddNotifier" followed by the
    // type's name; the Java registry holds it from then on, and the engine keeps its C++ side.
    static void Register(engine::Engine& _engine, Notifier& _notifierClient, Enums::EAdUnitType _adUnitType);

    void OnLoaded(std::int32_t _adNetworkType, std::int32_t _adUnitPrice) override;
    void OnFailedToLoad(std::int32_t _adNetworkType, std::int32_t _adUnitPrice,
                        const std::string& _messageError) override;
    void OnShowing(std::int32_t _adNetworkType, std::int32_t _adUnitPrice) override;
    void OnClicked(std::int32_t _adNetworkType, std::int32_t _adUnitPrice) override;
    void OnClosed(std::int32_t _adNetworkType, std::int32_t _adUnitPrice) override;
    void OnRewarded(std::int32_t _adNetworkType, std::int32_t _adUnitPrice, bool _isRewardedComplite,
                    const std::string& _key, const std::string& _value) override;

private:
    ClientNotifier(engine::Engine& _engine, Notifier& _notifierClient, Enums::EAdUnitType _adUnitType);

    // A report of the SDK through the "INotifier" proxy, on the main thread.
    void OnReport(const engine::java::ProxyCall& _call);
    // The notifier, or null with a warning when it has been destroyed.
    Notifier* Target(const char* _event);

    engine::java::Proxy m_proxy;  // this notifier proxy, as the SDK sees it
    engine::java::Object mc_notifierSDK;
    engine::Ref<Notifier> mc_notifierClient;
};

}  // namespace Pelnar::Ads::Platforms::Android
