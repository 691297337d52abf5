#include "game/ads/AdsFacade.h"

#include "engine/scene/Registry.h"
#include "game/ads/PelnarManager.h"

namespace Pelnar::Ads {


void AdsFacade::Awake() { engine::SetSingle(this); }

void AdsFacade::ShowInterstitialAd() {
    // The game core starts the manager before any game can end; without it there is no one to ask.
    if (PelnarManager* manager = PelnarManager::getInstance()) manager->InterstitialShow(nullptr);
}

ENGINE_REGISTER(AdsFacade, "AdsFacade") {
    t.method("ShowInterstitialAd", &AdsFacade::ShowInterstitialAd);
    t.method("BannerShow", &AdsFacade::BannerShow);
    t.method("BannerHide", &AdsFacade::BannerHide);
    t.method("ShowRewardAds", &AdsFacade::ShowRewardAds);
}

}  // namespace Pelnar::Ads
