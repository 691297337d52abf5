#pragma once
// The interstitial notifier: registers once for interstitial events, which it accepts and ignores.
#include "engine/loop/Engine.h"
#include "engine/scene/Ref.h"
#include "game/ads/Notifier.h"

namespace Pelnar::Ads::Platforms {
class YPlatform;
}

namespace Pelnar::Ads {

class NotifierInterstitial : public Notifier {
private:
    friend class Platforms::YPlatform;  // only the router creates notifiers
    NotifierInterstitial();

    Enums::EAdUnitType me_adUnitType = Enums::EAdUnitType::_INTERSTITIAL;
};

}  // namespace Pelnar::Ads
