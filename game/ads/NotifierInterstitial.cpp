#include "game/ads/NotifierInterstitial.h"

#include "engine/data/Registry.h"

namespace Pelnar::Ads {

engine::Ref<NotifierInterstitial> NotifierInterstitial::mc_this;

// The first live one takes the slot and registers; a later one stays unregistered and unreachable.
NotifierInterstitial::NotifierInterstitial() {
    if (mc_this) return;
    mc_this = this;
    AddNotifier(me_adUnitType);
}

ENGINE_REGISTER(NotifierInterstitial, "NotifierInterstitial") { t.base<Notifier>(); }

}  // namespace Pelnar::Ads
