#pragma once
// The engine: one scene, one platform back end, the services modules add, and the frame loop.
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
#include "engine/loop/MainThreadQueue.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <functional>
#include <memory>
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

class Engine {
public:
    static constexpr float kMaxFrameDuration = 1.0f / 3.0f;

    explicit Engine(Platform& platform);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();
    static Engine* TryCurrent();

    Scene& scene() { return *scene_; }
    Platform& platform() { return *platform_; }
    MainThreadQueue& mainThread() { return mainThread_; }

    template <class S>
    S& Get() {
        for (auto& [type, service] : services_)
            if (type == std::type_index(typeid(S))) return static_cast<S&>(*service);
        auto owned = std::make_unique<S>(*this);
        S& s = *owned;
        services_.emplace_back(std::type_index(typeid(S)), std::move(owned));
        return s;
    }
    template <class S>
    S* Find() {
        for (auto& [type, service] : services_)
            if (type == std::type_index(typeid(S))) return static_cast<S*>(service.get());
        return nullptr;
    }

    void AddPhaseHook(Phase phase, std::function<void()> hook);
    void Frame();
    void RunFrames(int count);
    // Runs frames until at least `seconds` of game time have passed.
    void RunFor(double seconds);
    // Calls OnGUI on every active component; back ends call it while drawing.
    void RunOnGui();
    // The app went to the background (true) or came back (false): held touches end first.
    void NotifyPause(bool paused);
    void AddPauseListener(std::function<void(bool)> listener);

    // Where the persistent store lives; empty keeps it in memory. Set before the store is used.
    void SetDataDirectory(std::filesystem::path folder) { dataDirectory_ = std::move(folder); }
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void RunHooks(Phase phase);

    Platform* platform_;
    Engine* previous_;
    MainThreadQueue mainThread_;
    std::vector<std::function<void()>> hooks_[static_cast<int>(Phase::Count)];
    std::vector<std::function<void(bool)>> pauseListeners_;
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
    std::unique_ptr<Scene> scene_;
    std::filesystem::path dataDirectory_;
    bool quitRequested_ = false;
};

}  // namespace engine
