#include "game/ads/platforms/NoSdkClient.h"

#include "engine/core/Log.h"
#include "game/ads/platforms/YPlatform.h"

namespace Pelnar::Ads::Platforms {

void NoSdkClient::OnGetGaid() { YPlatform::getInstance().OnGetGaid(); }
void NoSdkClient::OnBannerHeight(float _height) { YPlatform::getInstance().OnBannerHeight(_height); }
void NoSdkClient::OnInterstitialClosed() { YPlatform::getInstance().OnInterstitialClosed(); }

void NoSdkClient::OnAppTryQuit(std::int32_t _answer) { engine::Log::Error(">> >> >> {}", _answer); }

}  // namespace Pelnar::Ads::Platforms
