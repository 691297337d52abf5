/*
 * Registers the iPhone ad unit component, which adds nothing to AdUnitData.
 */
#include "game/ads/platforms/ios/AdUnitsiOS.h"

#include "engine/scene/Registry.h"

namespace Pelnar::Ads::Platforms::iOS {

ENGINE_REGISTER(AdUnitsiOS, "AdUnitsiOS") { t.base<AdUnitData>(); }

}  // namespace Pelnar::Ads::Platforms::iOS
