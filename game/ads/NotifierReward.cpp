#include "game/ads/NotifierReward.h"

#include "engine/scene/Registry.h"

#include <utility>

namespace Pelnar::Ads {

NotifierReward::NotifierReward() { RegisterFirst(this, me_adUnitType); }

void NotifierReward::SetOnRewarded(delegate_OnRewardedNotifier _onRewardedNotifier, const std::string& _key,
                                   const std::string& _value) {
    mDel_onRewardedNotifier = std::move(_onRewardedNotifier);
    m_key = _key;
    m_value = _value;
}

void NotifierReward::OnRewarded(Enums::EAdNetworkType, Enums::EAdUnitPrice, bool _isRewardedComplite,
                                const std::string& _key, const std::string& _value) {
    Callback(_isRewardedComplite, _key, _value);
}

void NotifierReward::OnClosed(Enums::EAdNetworkType, Enums::EAdUnitPrice) { Callback(false, m_key, m_value); }

// The texts are taken by value because OnClosed passes m_key and m_value, which are cleared below
// before the caller hears them.
void NotifierReward::Callback(bool _isOK, std::string _rewardKey, std::string _rewardValue) {
    // Emptying the slot makes a second event silent: after OnRewarded reported true, a following
    // OnClosed finds no callback.
    const auto callback = std::exchange(mDel_onRewardedNotifier, nullptr);
    m_key.clear();
    m_value.clear();
    if (callback) callback(_isOK, _rewardKey, _rewardValue);
}

ENGINE_REGISTER(NotifierReward, "NotifierReward") { t.base<Notifier>(); }

}  // namespace Pelnar::Ads
