#include "game/ads/NotifierInterstitial.h"

#include "engine/scene/Registry.h"

namespace Pelnar::Ads {


// The first live one takes the slot and registers; a later one stays unregistered and unreachable.
NotifierInterstitial::NotifierInterstitial() {
    if (engine::FindSingle<NotifierInterstitial>()) return;
    engine::SetSingle(this);
    AddNotifier(me_adUnitType);
}

ENGINE_REGISTER(NotifierInterstitial, "NotifierInterstitial") { t.base<Notifier>(); }

}  // namespace Pelnar::Ads
