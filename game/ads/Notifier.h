#pragma once
// The base of the three ad event notifiers: every event is accepted and, unless a notifier
// overrides it, ignored.
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "game/ads/Enums.h"

#include <string>

namespace Pelnar::Ads {

class Notifier : public engine::Component {
public:
    Notifier() = default;

    virtual void OnLoaded(Enums::EAdNetworkType _adNetworkType, Enums::EAdUnitPrice _adUnitPrice);
    virtual void OnFailedToLoad(Enums::EAdNetworkType _adNetworkType, Enums::EAdUnitPrice _adUnitPrice,
                                const std::string& _messageError);
    virtual void OnShowing(Enums::EAdNetworkType _adNetworkType, Enums::EAdUnitPrice _adUnitPrice);
    virtual void OnClicked(Enums::EAdNetworkType _adNetworkType, Enums::EAdUnitPrice _adUnitPrice);
    virtual void OnClosed(Enums::EAdNetworkType _adNetworkType, Enums::EAdUnitPrice _adUnitPrice);
    virtual void OnRewarded(Enums::EAdNetworkType _adNetworkType, Enums::EAdUnitPrice _adUnitPrice,
                            bool _isRewardedComplite, const std::string& _key, const std::string& _value);

protected:
    // Registers this notifier with the SDK's notifier registry for one ad unit type, through the
    // notifier proxy of this build's platform.
    void AddNotifier(Enums::EAdUnitType _adUnitType);

    // The first live notifier of its class takes the class's slot and registers; a later one
    // stays unregistered and unreachable.
    template <class Self>
    void RegisterFirst(Self* _self, Enums::EAdUnitType _adUnitType) {
        if (engine::FindSingle<Self>()) return;
        engine::SetSingle(_self);
        AddNotifier(_adUnitType);
    }
};

}  // namespace Pelnar::Ads
