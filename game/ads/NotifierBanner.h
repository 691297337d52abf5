#pragma once
// The banner notifier: registers once for banner events, which it accepts and ignores.
#include "engine/loop/Engine.h"
#include "engine/scene/Ref.h"
#include "game/ads/Notifier.h"

namespace Pelnar::Ads::Platforms {
class YPlatform;
}

namespace Pelnar::Ads {

class NotifierBanner : public Notifier {
private:
    friend class Platforms::YPlatform;  // only the router creates notifiers
    NotifierBanner();

    Enums::EAdUnitType me_adUnitType = Enums::EAdUnitType::_BANNER;
};

}  // namespace Pelnar::Ads
