#pragma once
// The iPhone ad unit ids, found by the iPhone client on the ads manager's object.
#include "game/ads/platforms/AdUnitData.h"

namespace Pelnar::Ads::Platforms::iOS {

class AdUnitsiOS : public AdUnitData {};

}  // namespace Pelnar::Ads::Platforms::iOS
