#pragma once
// The screens' way to ask for ads. Only interstitials have an effect; the banner and rewarded
// video entry points exist for buttons and messages that name them, and do nothing.
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <span>
#include <string>

namespace Pelnar::Ads {

class AdsFacade : public engine::Component {
public:
    static AdsFacade& GetInstance() { return engine::Single<AdsFacade>(); }

    void Awake() override;

    // Asks the ads manager for an interstitial with no closing callback; the SDK decides.
    void ShowInterstitialAd();
    void BannerShow() {}
    void BannerHide() {}
    void ShowRewardAds() {}
    // The SDK's reward message (its first element a True/False word); rewards reach the game
    // through the manager's callbacks instead, so nothing here acts on it.
    void RewardCallback([[maybe_unused]] std::span<const std::string> _data) {}

private:
};

}  // namespace Pelnar::Ads
