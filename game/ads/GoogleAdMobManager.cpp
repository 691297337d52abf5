#include "game/ads/GoogleAdMobManager.h"

#include "engine/data/Registry.h"
#include "game/ads/PelnarManager.h"

namespace Pelnar::Ads {

engine::Ref<GoogleAdMobManager> GoogleAdMobManager::instance;

void GoogleAdMobManager::Awake() { instance = this; }

void GoogleAdMobManager::ShowInterstitialAd() {
    // The game core starts the manager before any game can end; without it there is no one to ask.
    if (PelnarManager* manager = PelnarManager::getInstance()) manager->InterstitialShow(nullptr);
}

ENGINE_REGISTER(GoogleAdMobManager, "GoogleAdMobManager") {
    t.method("ShowInterstitialAd", &GoogleAdMobManager::ShowInterstitialAd);
    t.method("BannerShow", &GoogleAdMobManager::BannerShow);
    t.method("BannerHide", &GoogleAdMobManager::BannerHide);
    t.method("ShowRewardAds", &GoogleAdMobManager::ShowRewardAds);
}

}  // namespace Pelnar::Ads
