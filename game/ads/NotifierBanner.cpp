#include "game/ads/NotifierBanner.h"

#include "engine/scene/Registry.h"

namespace Pelnar::Ads {


// The first live one takes the slot and registers; a later one stays unregistered and unreachable.
NotifierBanner::NotifierBanner() {
    if (engine::FindSingle<NotifierBanner>()) return;
    engine::SetSingle(this);
    AddNotifier(me_adUnitType);
}

ENGINE_REGISTER(NotifierBanner, "NotifierBanner") { t.base<Notifier>(); }

}  // namespace Pelnar::Ads
