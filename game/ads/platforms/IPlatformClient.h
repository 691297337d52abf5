#pragma once
// A platform client: what the router asks of the native SDK of one platform.
#include "game/ads/platforms/IPlatformClientExtra.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

namespace Pelnar::Ads::Platforms {

class AdUnitData;

class IPlatformClient : public IPlatformClientExtra {
public:
    // The ad unit ids this client uses, found on the ads manager's object; null when missing.
    // The data stays valid while the client and that object live.
    virtual const AdUnitData* GetAdUnitData(engine::GameObject& _objPelnarAdsManager) = 0;
    virtual void OnBannerHeight(float _height) = 0;
    virtual void OnInterstitialClosed() = 0;
    virtual void AddNetworkAdmob(const std::string& _admobAppId, const std::string& _admobBannerLow,
                                 const std::string& _admobBannerMedium, const std::string& _admobBannerHigh,
                                 const std::string& _admobInterstitialLow, const std::string& _admobInterstitialMedium,
                                 const std::string& _admobInterstitialHigh, const std::string& _admobRewardLow,
                                 const std::string& _admobRewardMedium, const std::string& _admobRewardHigh) = 0;
    virtual void AddNetworkFacebook(const std::string& _facebookAppId, const std::string& _facebookBannerLow,
                                    const std::string& _facebookBannerMedium, const std::string& _facebookBannerHigh,
                                    const std::string& _facebookInterstitialLow,
                                    const std::string& _facebookInterstitialMedium,
                                    const std::string& _facebookInterstitialHigh, const std::string& _facebookRewardLow,
                                    const std::string& _facebookRewardMedium,
                                    const std::string& _facebookRewardHigh) = 0;
    virtual void AddNetworkVantorAds(const std::string& _vantorGameId) = 0;
    // _color is "#" and six hexadecimal digits.
    virtual void CreateBannerXml(bool _startAwake, std::int32_t _gravity, bool _isBackground,
                                 const std::string& _color) = 0;
    virtual void BannerSetBackgroundColor(const std::string& _color) = 0;
    virtual void RewardShow(bool _isShowIgnore, const std::string& _key, const std::string& _value) = 0;
};

}  // namespace Pelnar::Ads::Platforms
