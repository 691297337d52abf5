#pragma once
// The headless back end: no window, a fixed frame duration, real time that is game time, and a
// record of what the game asked of the machine (sounds, opened addresses) for tests.
#include "engine/loop/Platform.h"

#include <string>
#include <vector>

namespace engine {

struct PlayedSound {
    std::string clip;
    float volume;        // the one-shot's own volume
    float masterVolume;  // the master volume when it started
};

class HeadlessPlatform : public Platform {
public:
    // Real time follows game time here, so that a headless run is the same at any speed.
    explicit HeadlessPlatform(float frameDuration = 1.0f / 60.0f, Vector2 screenSize = {1080, 1920});

    float NextFrameDuration() override { return frameDuration_; }
    bool realtimeFollowsGameTime() const override { return true; }
    // Quits at SIGINT or SIGTERM once QuitOnSignals was called (the program does; tests need not).
    void PollEvents(Engine& engine) override;
    void Render(Engine& engine) override;
    Vector2 ScreenSize() const override { return screenSize_; }
    Insets SafeInsets() const override { return safeInsets_; }
    void PlayOneShot(const std::string& clipPath, float volume) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    bool OpenURL(std::string_view url) override {
        if (!urlsOpen) return false;
        if (keepsRecord_) openedUrls.emplace_back(url);
        return true;
    }
    void SetSleepTimeout(int timeout) override { sleepTimeout_ = timeout; }
    int SleepTimeout() const override { return sleepTimeout_; }
    RuntimePlatform runtimePlatform() const override { return runtime; }
    void Vibrate(int milliseconds) override {
        if (keepsRecord_) vibrations.push_back(milliseconds);
    }
    bool PrefersReducedMotion() const override { return prefersReducedMotion; }

    void QuitOnSignals();
    // The program reads no record of sounds and addresses: it turns it off, or a long session
    // would keep every sound it ever played.
    void SetKeepsRecord(bool keep) { keepsRecord_ = keep; }
    void SetFrameDuration(float seconds) { frameDuration_ = seconds; }
    void SetScreenSize(Vector2 size) { screenSize_ = size; }
    void SetSafeInsets(Insets insets) { safeInsets_ = insets; }
    float masterVolume() const { return masterVolume_; }

    std::vector<PlayedSound> playedSounds;
    std::vector<std::string> openedUrls;
    bool urlsOpen = true;  // false: every address fails to open, as with no browser
    std::vector<int> vibrations;  // milliseconds of each
    bool prefersReducedMotion = false;
    RuntimePlatform runtime = RuntimePlatform::Other;

private:
    float frameDuration_;
    Vector2 screenSize_;
    Insets safeInsets_;
    float masterVolume_ = 1.0f;
    int sleepTimeout_ = -2;  // the system's own setting
    bool quitOnSignals_ = false;
    bool keepsRecord_ = true;
};

}  // namespace engine
