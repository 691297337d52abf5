#pragma once
// The engine: one scene, one platform back end, the services modules add, the game time, the
// random source, the single instances of the scene, and the frame loop. Everything that changes
// during a run belongs to one engine, so two engines can run side by side in one process.
//
// Frame order:
//   1. time advances (the frame's duration, capped at 1/3 s)
//   2. platform events, then input dispatch: collider presses, UI pointer events   (Phase::Input)
//   3. work handed over from other threads
//   4. Start of components that have not started
//   5. Update
//   6. routines whose waits have ended, delayed calls that are due
//   7. animators                                                                     (Phase::Animators)
//   8. particles                                                                     (Phase::Particles)
//   9. end-of-frame destruction
//  10. drawing: world by sorting order, UI, immediate-mode GUI (Component::OnGUI)
//
// The current engine (Engine::Current) is the one running a frame, or the one a caller from
// outside the loop (a test, a tool, the script driver) names with an EngineScope.
#include "engine/core/Clock.h"
#include "engine/core/Pcg32.h"
#include "engine/loop/MainThreadQueue.h"
#include "engine/loop/Platform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

enum class Phase { Input, Animators, Particles, Count };

// A module's per-engine state, created on first use by Engine::Get<S>().
class Service {
public:
    virtual ~Service() = default;
};

// A small number for each type asked of an engine (services, single instances), handed out once
// per process, so that an engine finds a type's entry by index instead of comparing type names.
std::size_t NextTypeSlot();
template <class T>
std::size_t TypeSlot() {
    static const std::size_t slot = NextTypeSlot();
    return slot;
}

// The scene lacks a single instance that the game reaches without a check.
class MissingSingle : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Engine {
public:
    static constexpr float kMaxFrameDuration = 1.0f / 3.0f;

    explicit Engine(Platform& platform);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Throws std::logic_error outside a frame and outside any EngineScope.
    static Engine& Current();
    static Engine* TryCurrent();

    Scene& scene() { return *scene_; }
    Platform& platform() { return *platform_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    Clock& clock() { return clock_; }
    Pcg32& random() { return random_; }

    template <class S>
    S& Get() {
        if (S* s = Find<S>()) return *s;
        auto owned = std::make_unique<S>(*this);
        S& s = *owned;
        AddService(TypeSlot<S>(), std::move(owned));
        return s;
    }
    template <class S>
    S* Find() {
        const std::size_t slot = TypeSlot<S>();
        return slot < serviceBySlot_.size() ? static_cast<S*>(serviceBySlot_[slot]) : nullptr;
    }

    // The scene's one instance of T, as the instance itself registered it (at its Awake).
    // Single throws MissingSingle naming the type and the scene when there is none (or it was
    // destroyed); FindSingle answers null.
    template <class T>
    void SetSingle(T* instance) {
        SingleSlot(TypeSlot<T>()) = Ref<Component>(instance);
    }
    template <class T>
    T* FindSingle() {
        const std::size_t slot = TypeSlot<T>();
        return slot < singles_.size() ? static_cast<T*>(singles_[slot].get()) : nullptr;
    }
    template <class T>
    T& Single() {
        if (T* t = FindSingle<T>()) return *t;
        ThrowMissingSingle(typeid(T));
    }

    void AddPhaseHook(Phase phase, std::function<void()> hook);
    void Frame();
    void RunFrames(int count);
    // Runs frames until at least `seconds` of game time have passed.
    void RunFor(double seconds);
    // The app went to the background (true) or came back (false): held touches end first.
    void NotifyPause(bool paused);
    void AddPauseListener(std::function<void(bool)> listener);

    // Where the persistent store lives; empty keeps it in memory. Set before the store is used.
    void SetDataDirectory(std::filesystem::path folder) { dataDirectory_ = std::move(folder); }
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }

    // Effects play calmer: particle bursts send out a quarter of their particles.
    void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    bool reducedMotion() const { return reducedMotion_; }
    // Something on screen moves this frame (a transition, a particle, a routine stepping every frame):
    // a back end that slows its frames while the screen is still keeps full rate for the next one.
    void RequestFullRate() { fullRateRequested_ = true; }
    bool TakeFullRateRequest() { return std::exchange(fullRateRequested_, false); }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void RunHooks(Phase phase);
    Ref<Component>& SingleSlot(std::size_t slot);
    void AddService(std::size_t slot, std::unique_ptr<Service> service);
    [[noreturn]] void ThrowMissingSingle(const std::type_info& type) const;

    Platform* platform_;
    Clock clock_;
    Pcg32 random_;
    MainThreadQueue mainThread_;
    std::vector<std::function<void()>> hooks_[static_cast<int>(Phase::Count)];
    std::vector<std::function<void(bool)>> pauseListeners_;
    std::vector<std::unique_ptr<Service>> services_;  // in the order they were made
    std::vector<Service*> serviceBySlot_;            // by TypeSlot
    std::vector<Ref<Component>> singles_;            // by TypeSlot
    std::unique_ptr<Scene> scene_;
    std::filesystem::path dataDirectory_;
    bool quitRequested_ = false;
    bool reducedMotion_ = false;
    bool fullRateRequested_ = false;
};

// Makes an engine the current one for as long as the scope lives, then restores the previous one.
class EngineScope {
public:
    explicit EngineScope(Engine& engine);
    ~EngineScope();
    EngineScope(const EngineScope&) = delete;
    EngineScope& operator=(const EngineScope&) = delete;

private:
    Engine* previous_;
};

// The current engine's single instances (see Engine::Single).
template <class T>
T& Single() {
    return Engine::Current().Single<T>();
}
template <class T>
T* FindSingle() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSingle<T>() : nullptr;
}
template <class T>
void SetSingle(T* instance) {
    Engine::Current().SetSingle<T>(instance);
}

// A stateless stand-in for a static pointer to a single instance: `s_X->Op()` reaches the current
// engine's instance and fails as Single does; `if (s_X)` asks whether there is one.
template <class T>
struct SingleAccess {
    T* operator->() const { return &Single<T>(); }
    T& operator*() const { return Single<T>(); }
    explicit operator bool() const { return FindSingle<T>() != nullptr; }
};

}  // namespace engine
