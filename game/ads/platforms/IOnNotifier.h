#pragma once
// The ad events the SDK reports per ad unit type; network and price are the numbers of
// Enums::EAdNetworkType and Enums::EAdUnitPrice.
#include <cstdint>
#include <string>

namespace Pelnar::Ads::Platforms {

class IOnNotifier {
public:
    virtual ~IOnNotifier() = default;

    virtual void OnLoaded(std::int32_t _adNetworkType, std::int32_t _adUnitPrice) = 0;
    virtual void OnFailedToLoad(std::int32_t _adNetworkType, std::int32_t _adUnitPrice,
                                const std::string& _messageError) = 0;
    virtual void OnShowing(std::int32_t _adNetworkType, std::int32_t _adUnitPrice) = 0;
    virtual void OnClicked(std::int32_t _adNetworkType, std::int32_t _adUnitPrice) = 0;
    virtual void OnClosed(std::int32_t _adNetworkType, std::int32_t _adUnitPrice) = 0;
    virtual void OnRewarded(std::int32_t _adNetworkType, std::int32_t _adUnitPrice, bool _isRewardedComplite,
                            const std::string& _key, const std::string& _value) = 0;
};

}  // namespace Pelnar::Ads::Platforms
