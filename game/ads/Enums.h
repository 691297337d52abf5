#pragma once
// The advertising layer's enumerations. All are 32-bit numbers and cross to the SDK as such.
#include "engine/scene/FieldTraits.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Pelnar::Ads {

class Enums {
public:
    enum class EAdUnitType : std::int32_t { _BANNER = 0, _INTERSTITIAL = 1, _REWARD = 2, _ERROR = -99 };
    enum class EAdNetworkType : std::int32_t {
        _CROSS_PROMOTION = 0,
        _EXCHANGE = 1,
        _PELNAR_ADVERTISING = 2,
        _ADMOB = 3,
        _FACEBOOK = 4,
        _VANTOR_ADS = 5,
        _ERROR = -99
    };
    enum class EAdUnitPrice : std::int32_t { _LOW = 0, _MEDIUM = 1, _HIGH = 2 };
};

enum class BannerGravity : std::int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5
};

enum class ContentRating : std::int32_t { Children = 0, Teen = 1, Adult = 2 };

}  // namespace Pelnar::Ads

// Templates may write the settings by name ("Bottom", "Teen").
namespace engine {
template <>
inline std::vector<std::string_view> EnumNames<Pelnar::Ads::BannerGravity>() {
    return {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight"};
}
template <>
inline std::vector<std::string_view> EnumNames<Pelnar::Ads::ContentRating>() {
    return {"Children", "Teen", "Adult"};
}
}  // namespace engine
