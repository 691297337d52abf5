/*
 * Gives the ad events empty bodies, so that a subclass overrides just those it cares about, and
 * enters a notifier in the SDK's registry for one ad unit type.
 */
#include "game/ads/Notifier.h"

#include "engine/scene/Registry.h"
#include "game/ads/platforms/YPlatform.h"

namespace Pelnar::Ads {

void Notifier::OnLoaded(Enums::EAdNetworkType, Enums::EAdUnitPrice) {}
void Notifier::OnFailedToLoad(Enums::EAdNetworkType, Enums::EAdUnitPrice, const std::string&) {}
void Notifier::OnShowing(Enums::EAdNetworkType, Enums::EAdUnitPrice) {}
void Notifier::OnClicked(Enums::EAdNetworkType, Enums::EAdUnitPrice) {}
void Notifier::OnClosed(Enums::EAdNetworkType, Enums::EAdUnitPrice) {}
void Notifier::OnRewarded(Enums::EAdNetworkType, Enums::EAdUnitPrice, bool, const std::string&, const std::string&) {}

void Notifier::AddNotifier(Enums::EAdUnitType _adUnitType) {
    // Passes the object itself, so an event sent to it lands in the subclass's override where
    // there is one.
    Platforms::YPlatform::getInstance().platformClients().addNotifier(*this, _adUnitType);
}

ENGINE_REGISTER(Notifier, "Notifier") {}

}  // namespace Pelnar::Ads
