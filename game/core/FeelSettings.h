#pragma once
// The player's feel settings: the ghost of the best run shown or hidden, vibrations on or off,
// and reduced motion (calmer background and particle bursts). Each is stored when switched, under
// its own key, and absent until then; reduced motion then follows the system's preference. The
// settings window's switches call the toggles here, and their labels say the state.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/screens/UiTypes.h"

class FeelSettings : public engine::Component {
public:
    static constexpr const char* kGhostKey = "GhostShown";
    static constexpr const char* kVibrationKey = "Vibration";
    static constexpr const char* kReducedMotionKey = "ReducedMotion";
    static constexpr int kCrashMilliseconds = 70;
    static constexpr int kUnlockMilliseconds = 40;

    engine::Ref<engine::Text> ghost_txt;
    engine::Ref<engine::Text> vibration_txt;
    engine::Ref<engine::Text> motion_txt;

    bool ghostShown() const { return ghostShown_; }
    bool vibration() const { return vibration_; }
    bool reducedMotion() const { return reducedMotion_; }
    // Each stores the choice and shows it on its switch.
    void SetGhostShown(bool shown);
    void SetVibration(bool on);
    void SetReducedMotion(bool reduced);

    // The settings window's switches.
    void GhostClick() { SetGhostShown(!ghostShown_); }
    void VibrationClick();
    void MotionClick() { SetReducedMotion(!reducedMotion_); }
    // A short vibration of the device, when vibrations are on.
    void Buzz(int milliseconds) const;

    void Awake() override;

private:
    void ShowStates();

    bool ghostShown_ = true;
    bool vibration_ = true;
    bool reducedMotion_ = false;
};

// With reduced motion the background scrolls this many times slower and changes colour this many
// times less often.
inline constexpr float kCalmerBy = 3.0f;
// 1, or kCalmerBy with reduced motion on.
float MotionCalm();

// The scene's feel settings; none in a scene without them.
FeelSettings* FindFeelSettings();
