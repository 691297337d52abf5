#include "game/ads/SilentNotifiers.h"

#include "engine/scene/Registry.h"

namespace Pelnar::Ads {

ENGINE_REGISTER(NotifierBanner, "NotifierBanner") { t.base<Notifier>(); }
ENGINE_REGISTER(NotifierInterstitial, "NotifierInterstitial") { t.base<Notifier>(); }

}  // namespace Pelnar::Ads
