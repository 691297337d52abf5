#pragma once
// The base of the test ad unit data component.
#include "engine/scene/Component.h"

namespace Pelnar::Ads::Platforms::Dummy {

class AAdUnitsDummy : public engine::Component {};

}  // namespace Pelnar::Ads::Platforms::Dummy
