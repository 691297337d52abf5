#pragma once
// The platform router's own requests: the ones that take the layer's values in their game form.
#include "engine/core/Color.h"
#include "game/ads/Delegates.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Pelnar::Ads::Platforms {

class IYPlatform {
public:
    virtual ~IYPlatform() = default;

    virtual bool InitPlatform(delegate_OnGetGaid _onGetGaid, delegate_OnBannerHeight _onBannerHeight,
                              const std::string& _pelnarAdsAccountId, const std::string& _pelnarAdsToken,
                              const std::string& _packageName, std::int32_t _contentRating, bool _isTesting) = 0;
    virtual void SetNotifier(engine::Transform& _objTransformParent) = 0;
    // False when the ad unit data is missing: then no ids were sent.
    virtual bool SetAdUnitData(bool _isTesting, engine::GameObject& _objPelnarAdsManager) = 0;
    virtual void CreateBannerXml(bool _startAwake, std::int32_t _gravity, bool _isBackground,
                                 const engine::Color& _color) = 0;
    virtual void BannerSetBackgroundColor(const engine::Color& _color) = 0;
    virtual void RewardShow(bool _isShowIgnore, delegate_OnRewardedNotifier _onRewardedNotifier,
                            const std::string& _key, const std::string& _value) = 0;
};

}  // namespace Pelnar::Ads::Platforms
