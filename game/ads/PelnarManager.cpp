#include "game/ads/PelnarManager.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/data/Template.h"
#include "engine/loop/Engine.h"
#include "game/ads/AccountToken.h"

#include <utility>

namespace Pelnar::Ads {
namespace {
constexpr int kSleepNever = -1;  // the engine's sleep time-out value for "never dim the screen"
constexpr const char* kObjectName = "_PelnarManager";
}  // namespace

engine::Ref<PelnarManager> PelnarManager::mc_this;

bool PelnarManager::Init() { return Init(nullptr); }

bool PelnarManager::Init(delegate_OnBannerHeight _onBannerHeight) {
    if (mc_this) return false;
    engine::Engine& engine = engine::Engine::Current();
    engine.platform().SetSleepTimeout(kSleepNever);
    engine::GameObject& object = engine.scene().Instantiate(engine::Template{kObjectName});
    object.name = kObjectName;
    engine.scene().KeepAlive(object);
    mc_this = object.GetComponent<PelnarManager>();
    if (!mc_this) {
        engine::Log::Error("The {} template has no PelnarManager component", kObjectName);
        return false;
    }
    mc_this->SetAccountToken(ReadAccountToken());
    mc_this->InitLocal(std::move(_onBannerHeight));
    engine::Log::Warning("Create {} ...", object.name);
    return true;
}

ENGINE_REGISTER(PelnarManager, "PelnarManager") { t.base<Manager>(); }

}  // namespace Pelnar::Ads
