#pragma once
// The banner and interstitial notifiers: each registers once for its ad unit type, and accepts and
// ignores every event of it.
#include "game/ads/Notifier.h"

namespace Pelnar::Ads::Platforms {
class YPlatform;
}

namespace Pelnar::Ads {

template <Enums::EAdUnitType kAdUnitType>
class SilentNotifier : public Notifier {
private:
    friend class Platforms::YPlatform;  // only the router creates notifiers
    SilentNotifier() { RegisterFirst(this, me_adUnitType); }

    Enums::EAdUnitType me_adUnitType = kAdUnitType;
};

using NotifierBanner = SilentNotifier<Enums::EAdUnitType::_BANNER>;
using NotifierInterstitial = SilentNotifier<Enums::EAdUnitType::_INTERSTITIAL>;

}  // namespace Pelnar::Ads
