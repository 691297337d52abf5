#pragma once
// What the engine asks of the machine it runs on. Two back ends implement it: the SDL window and
// the headless one used by tests; the game cannot tell them apart.
#include "engine/core/Math.h"
#include "engine/core/ScreenShape.h"
#include "engine/loop/WindowSize.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Engine;

enum class RuntimePlatform { Android, IPhonePlayer, Other };

class Platform {
public:
    virtual ~Platform() = default;

    // Duration of the frame about to run, in seconds (the engine caps it).
    virtual float NextFrameDuration() = 0;
    // True where real time is game time (headless runs), so a run is the same at any speed.
    virtual bool realtimeFollowsGameTime() const { return false; }
    // Delivers window and touch events to the engine (Input, pause notifications, quit).
    virtual void PollEvents(Engine& engine) = 0;
    // Draws the frame: world, UI, then the immediate-mode GUI (RunImmediateGui).
    virtual void Render(Engine& engine) = 0;

    virtual Vector2 ScreenSize() const = 0;  // pixels
    // The screen's edges hidden by a notch or a home bar, in its pixels: the UI keeps clear of them.
    virtual Insets SafeInsets() const { return {}; }
    virtual void PlayOneShot(const std::string& clipPath, float volume) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // Hands the address to the system browser; false when it could not.
    virtual bool OpenURL(std::string_view url) = 0;
    virtual void SetSleepTimeout(int timeout) = 0;
    virtual int SleepTimeout() const = 0;
    virtual RuntimePlatform runtimePlatform() const { return RuntimePlatform::Other; }
    virtual std::string applicationIdentifier() const { return "com.driftline.game"; }
    // The store committed a write to the data folder. A back end whose files live in memory (the
    // browser's) copies them to lasting storage here; on a real disk there is nothing to do.
    virtual void DataCommitted() {}
    // Whether a store with no file yet may wait to create it, holding its writes, until the back
    // end opens it after the first frame (where the database's code compiles as it first runs).
    virtual bool StoreMayOpenLate() const { return false; }
    // A PNG of the last drawn frame; false when this back end draws nothing.
    virtual bool SaveScreenshot(const std::filesystem::path&) { return false; }
    // Gives the window a new size, as a person dragging its edge would; false without a window.
    virtual bool ResizeWindow(WindowSize) { return false; }
    // A short vibration of the device, where it has a motor; nothing elsewhere.
    virtual void Vibrate(int /*milliseconds*/) {}
    // The person asked the system for less motion on the screen (an accessibility setting).
    virtual bool PrefersReducedMotion() const { return false; }
};

}  // namespace engine
