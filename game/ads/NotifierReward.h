#pragma once
// The reward notifier: turns the end of a rewarded video into exactly one call of the callback
// the caller gave with its request.
#include "engine/loop/Engine.h"
#include "engine/scene/Ref.h"
#include "game/ads/Delegates.h"
#include "game/ads/Notifier.h"

#include <string>

namespace Pelnar::Ads::Platforms {
class YPlatform;
}

namespace Pelnar::Ads {

class NotifierReward : public Notifier {
public:
    // The registered reward notifier; null before the ads start-up sequence made it.
    static NotifierReward* getInstance() { return engine::FindSingle<NotifierReward>(); }

    // Stores the request in progress, replacing one that has not ended yet.
    void SetOnRewarded(delegate_OnRewardedNotifier _onRewardedNotifier, const std::string& _key,
                       const std::string& _value);

    // The SDK's own key and value come back with the reward.
    void OnRewarded(Enums::EAdNetworkType _adNetworkType, Enums::EAdUnitPrice _adUnitPrice, bool _isRewardedComplite,
                    const std::string& _key, const std::string& _value) override;
    // A video closed without a reward report: the stored key and value, not rewarded.
    void OnClosed(Enums::EAdNetworkType _adNetworkType, Enums::EAdUnitPrice _adUnitPrice) override;

private:
    friend class Platforms::YPlatform;  // only the router creates notifiers
    NotifierReward();

    // Ends the request: back to idle first, then the caller hears the outcome, so a request made
    // from inside the callback keeps its own callback, key and value.
    void Callback(bool _isOK, std::string _rewardKey, std::string _rewardValue);

    delegate_OnRewardedNotifier mDel_onRewardedNotifier;
    Enums::EAdUnitType me_adUnitType = Enums::EAdUnitType::_REWARD;
    std::string m_key;
    std::string m_value;
};

}  // namespace Pelnar::Ads
