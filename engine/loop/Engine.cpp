#include "engine/loop/Engine.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Registry.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace engine {
namespace {
// Per thread: a second engine may run its frames on a thread of its own.
thread_local Engine* current = nullptr;
}  // namespace

// The previous engine is remembered so that scopes can nest: the inner one ends and the outer
// engine is current again.
EngineScope::EngineScope(Engine& engine) : previous_(current) { current = &engine; }
EngineScope::~EngineScope() { current = previous_; }

Engine::Engine(Platform& platform) : platform_(&platform) {
    if (platform.realtimeFollowsGameTime()) clock_.SetRealtimeSource([this] { return clock_.time(); });
    scene_ = std::make_unique<Scene>(clock_);
}

Engine::~Engine() {
    // Reports from other threads stop first: none may run against a scene or store going away.
    mainThread_.Close();
    // Components leave their services (physics, input) while those still exist.
    const EngineScope scope(*this);
    scene_->Clear();
    for (GameObject* root : scene_->roots()) scene_->DestroyImmediate(*root);
    scene_.reset();
    while (!services_.empty()) {
        Service* last = services_.back().get();
        std::replace(serviceBySlot_.begin(), serviceBySlot_.end(), last, static_cast<Service*>(nullptr));
        services_.pop_back();
    }
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running (outside a frame and outside any EngineScope)");
    return *current;
}
Engine* Engine::TryCurrent() { return current; }

std::size_t NextTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

Ref<Component>& Engine::SingleSlot(std::size_t slot) {
    if (slot >= singles_.size()) singles_.resize(slot + 1);
    return singles_[slot];
}

void Engine::AddService(std::size_t slot, std::unique_ptr<Service> service) {
    if (slot >= serviceBySlot_.size()) serviceBySlot_.resize(slot + 1, nullptr);
    serviceBySlot_[slot] = service.get();
    services_.push_back(std::move(service));
}

void Engine::ThrowMissingSingle(const std::type_info& type) const {
    const TypeInfo* info = Registry::Get().Find(std::type_index(type));
    std::string message = "the scene has no " + (info ? info->name : DemangledName(type));
    if (scene_ && !scene_->sourcePath().empty()) message += " (" + scene_->sourcePath() + ")";
    throw MissingSingle(message);
}

void Engine::AddPhaseHook(Phase phase, std::function<void()> hook) {
    hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void Engine::RunHooks(Phase phase) {
    auto& hooks = hooks_[static_cast<int>(phase)];
    // Hooks of one phase run in the order they were added.
    for (std::size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

void Engine::Frame() {
    const EngineScope scope(*this);
    // A negative duration counts as zero, and a long stall is cut to kMaxFrameDuration so the game
    // time does not leap.
    clock_.BeginFrame(std::clamp(platform_->NextFrameDuration(), 0.0f, kMaxFrameDuration));
    platform_->PollEvents(*this);
    RunHooks(Phase::Input);
    // Drained before starts and updates, so what another thread posted takes effect within this
    // same frame.
    mainThread_.Drain();
    scene_->RunStarts();
    scene_->RunUpdates();
    scene_->scheduler().Tick();
    RunHooks(Phase::Animators);
    RunHooks(Phase::Particles);
    scene_->FlushDestroyed();
    platform_->Render(*this);
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame();
}

void Engine::RunFor(double seconds) {
    // The small slack absorbs rounding in the summed frame times: when one second is asked for and
    // the frames add up to 0.9999999, no extra frame runs.
    const double end = clock_.time() + seconds - 1e-6;
    while (clock_.time() < end && !quitRequested_) Frame();
}

void Engine::NotifyPause(bool paused) {
    // This can be called outside a frame, so the scope makes Engine::Current() work for the
    // listeners and components; listeners hear first.
    const EngineScope scope(*this);
    for (auto& listener : pauseListeners_) listener(paused);
    scene_->ForEachComponent([paused](Component& c) {
        if (c.isActiveAndEnabled()) Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
    });
}

void Engine::AddPauseListener(std::function<void(bool)> listener) { pauseListeners_.push_back(std::move(listener)); }

}  // namespace engine
