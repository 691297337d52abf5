#pragma once
// The game's ads manager: built once from the "_PelnarManager" template, kept for the life of the
// application, and reached through getInstance().
#include "engine/loop/Engine.h"
#include "engine/scene/Ref.h"
#include "game/ads/Manager.h"

namespace Pelnar::Ads {

class PelnarManager : public Manager {
public:
    // Creates and starts the manager the first time; false (and nothing else) when one exists.
    static bool Init();
    static bool Init(delegate_OnBannerHeight _onBannerHeight);
    // Null before the first Init.
    static PelnarManager* getInstance() { return engine::FindSingle<PelnarManager>(); }

private:
};

}  // namespace Pelnar::Ads
