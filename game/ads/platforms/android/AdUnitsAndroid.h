#pragma once
// The Android ad unit ids. The template carries this component on every build, so its type is
// registered beside AdUnitData rather than with the Android-only sources.
#include "game/ads/platforms/AdUnitData.h"

namespace Pelnar::Ads::Platforms::Android {

class AdUnitsAndroid : public AdUnitData {};

}  // namespace Pelnar::Ads::Platforms::Android
