/*
 * Builds the single ads manager from its template, registers it and starts the first stage with
 * the account token. A second Init stops at the first check, before the sleep setting or the scene
 * is touched.
 */
#include "game/ads/PelnarManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Template.h"
#include "engine/loop/Engine.h"
#include "game/ads/AccountToken.h"

#include <utility>

namespace Pelnar::Ads {
namespace {
constexpr int kSleepNever = -1;  // the engine's sleep time-out value for "never dim the screen"
constexpr const char* kObjectName = "_PelnarManager";
}  // namespace

bool PelnarManager::Init() { return Init(nullptr); }

bool PelnarManager::Init(delegate_OnBannerHeight _onBannerHeight) {
    engine::Engine& engine = engine::Engine::Current();
    if (engine.FindSingle<PelnarManager>()) return false;
    engine.platform().SetSleepTimeout(kSleepNever);
    engine::GameObject& object = engine.scene().Instantiate(engine::Template{kObjectName});
    object.name = kObjectName;
    engine.scene().KeepAlive(object);
    PelnarManager* manager = object.GetComponent<PelnarManager>();
    if (!manager) {
        engine::Log::Error("The {} template has no PelnarManager component", kObjectName);
        return false;
    }
    // Registered before the start, so getInstance already finds the manager while InitLocal runs.
    engine.SetSingle(manager);
    // Must precede InitLocal, which hands the token to the router. Without a configured token this
    // is an empty string and the start goes on.
    manager->SetAccountToken(ReadAccountToken());
    manager->InitLocal(std::move(_onBannerHeight));
    engine::Log::Warning("Create {} ...", object.name);
    return true;
}

ENGINE_REGISTER(PelnarManager, "PelnarManager") { t.base<Manager>(); }

}  // namespace Pelnar::Ads
