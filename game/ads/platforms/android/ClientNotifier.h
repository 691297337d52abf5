#pragma once
// The proxy of "INotifier" for one ad unit type: registers with the SDK's notifier registry and
// hands each ad event to its notifier on the main thread. Declared here; the Java bridge provides
// the definitions.
#include "game/ads/Enums.h"
#include "game/ads/platforms/IOnNotifier.h"

namespace Pelnar::Ads {
class Notifier;
}

namespace Pelnar::Ads::Platforms::Android {

class ClientNotifier : public IOnNotifier {
public:
    // Creates the proxy for the notifier and registers it through "AddNotifier" followed by the
    // type's name; the Java registry holds it from then on.
    static void Register(Notifier& _notifierClient, Enums::EAdUnitType _adUnitType);

    void OnLoaded(std::int32_t _adNetworkType, std::int32_t _adUnitPrice) override;
    void OnFailedToLoad(std::int32_t _adNetworkType, std::int32_t _adUnitPrice,
                        const std::string& _messageError) override;
    void OnShowing(std::int32_t _adNetworkType, std::int32_t _adUnitPrice) override;
    void OnClicked(std::int32_t _adNetworkType, std::int32_t _adUnitPrice) override;
    void OnClosed(std::int32_t _adNetworkType, std::int32_t _adUnitPrice) override;
    void OnRewarded(std::int32_t _adNetworkType, std::int32_t _adUnitPrice, bool _isRewardedComplite,
                    const std::string& _key, const std::string& _value) override;

private:
    ClientNotifier(Notifier& _notifierClient, Enums::EAdUnitType _adUnitType);

    Notifier* mc_notifierClient;
};

}  // namespace Pelnar::Ads::Platforms::Android
