#pragma once
// The callbacks the advertising layer hands around. Any of them may be empty.
#include <functional>
#include <string>

namespace Pelnar::Ads {

// The SDK has the device's advertising id and waits for its configuration.
using delegate_OnGetGaid = std::function<void()>;
// The SDK reports the banner's height, as a fraction of the screen height.
using delegate_OnBannerHeight = std::function<void(float _bannerHeight)>;
// The interstitial that was shown has been closed.
using delegate_OnInterstitialClosed = std::function<void()>;
// A rewarded video has ended; _isFinish is true when the reward was earned.
using delegate_OnRewardedNotifier =
    std::function<void(bool _isFinish, const std::string& _key, const std::string& _value)>;

}  // namespace Pelnar::Ads
