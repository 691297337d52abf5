#include "game/ads/NotifierBanner.h"

#include "engine/data/Registry.h"

namespace Pelnar::Ads {

engine::Ref<NotifierBanner> NotifierBanner::mc_this;

// The first live one takes the slot and registers; a later one stays unregistered and unreachable.
NotifierBanner::NotifierBanner() {
    if (mc_this) return;
    mc_this = this;
    AddNotifier(me_adUnitType);
}

ENGINE_REGISTER(NotifierBanner, "NotifierBanner") { t.base<Notifier>(); }

}  // namespace Pelnar::Ads
