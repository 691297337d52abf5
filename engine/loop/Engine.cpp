#include "engine/loop/Engine.h"

#include "engine/input/ImmediateGui.h"

#include "engine/loop/Guard.h"
#include "engine/loop/Time.h"
#include "engine/scene/ActiveScene.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
Engine*& current() {
    static Engine* engine = nullptr;
    return engine;
}
}  // namespace

Engine::Engine(Platform& platform)
    : platform_(&platform), previous_(current()), scene_(std::make_unique<Scene>()) {
    current() = this;
    SetActiveScene(scene_.get());
    Time::Reset();
}

Engine::~Engine() {
    // Components leave their services (physics, input) while those still exist.
    scene_->Clear();
    for (GameObject* root : scene_->roots()) scene_->DestroyImmediate(*root);
    scene_.reset();
    while (!services_.empty()) services_.pop_back();
    current() = previous_;
    SetActiveScene(previous_ ? &previous_->scene() : nullptr);
}

Engine& Engine::Current() {
    if (!current()) throw std::logic_error("no engine is running");
    return *current();
}
Engine* Engine::TryCurrent() { return current(); }

void Engine::AddPhaseHook(Phase phase, std::function<void()> hook) {
    hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void Engine::RunHooks(Phase phase) {
    auto& hooks = hooks_[static_cast<int>(phase)];
    for (std::size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

void Engine::Frame() {
    Time::BeginFrame(std::clamp(platform_->NextFrameDuration(), 0.0f, kMaxFrameDuration));
    platform_->PollEvents(*this);
    RunHooks(Phase::Input);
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
    const double end = Time::time() + seconds - 1e-6;
    while (Time::time() < end && !quitRequested_) Frame();
}

void Engine::RunOnGui() {
    ImmediateGui& gui = Get<ImmediateGui>();
    gui.BeginPass();
    scene_->ForEachComponent([](Component& c) {
        if (c.isActiveAndEnabled()) Guarded(c, "OnGUI", [&] { c.OnGUI(); });
    });
    gui.EndPass();
}

void Engine::NotifyPause(bool paused) {
    for (auto& listener : pauseListeners_) listener(paused);
    scene_->ForEachComponent([paused](Component& c) {
        if (c.isActiveAndEnabled()) Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
    });
}

void Engine::AddPauseListener(std::function<void(bool)> listener) { pauseListeners_.push_back(std::move(listener)); }

}  // namespace engine
