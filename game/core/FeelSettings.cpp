#include "game/core/FeelSettings.h"

#include "engine/scene/Registry.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Text.h"
#include "game/core/LaunchChoices.h"

#include <string>

ENGINE_REGISTER(FeelSettings, "FeelSettings") {
    t.field("ghost_txt", &FeelSettings::ghost_txt);
    t.field("vibration_txt", &FeelSettings::vibration_txt);
    t.field("motion_txt", &FeelSettings::motion_txt);
    t.property("ghostShown", &FeelSettings::ghostShown, &FeelSettings::SetGhostShown);
    t.property("vibration", &FeelSettings::vibration, &FeelSettings::SetVibration);
    t.property("reducedMotion", &FeelSettings::reducedMotion, &FeelSettings::SetReducedMotion);
    t.method("GhostClick", &FeelSettings::GhostClick);
    t.method("VibrationClick", &FeelSettings::VibrationClick);
    t.method("MotionClick", &FeelSettings::MotionClick);
}

namespace {
bool StoredFlag(const char* key, bool absent) {
    return engine::Prefs::HasKey(key) ? engine::Prefs::GetInt(key, absent ? 1 : 0) != 0 : absent;
}
void Show(const engine::Ref<engine::Text>& label, const char* name, bool on) {
    if (label) label->text = std::string(name) + (on ? "  ON" : "  OFF");
}
}  // namespace

FeelSettings* FindFeelSettings() { return engine::FindSingle<FeelSettings>(); }

float MotionCalm() {
    const engine::Engine* engine = engine::Engine::TryCurrent();
    return engine && engine->reducedMotion() ? kCalmerBy : 1.0f;
}

void FeelSettings::Awake() {
    engine::SetSingle(this);
    engine::Engine& engine = engine::Engine::Current();
    const LaunchChoices& launch = engine.Get<LaunchChoices>();
    ghostShown_ = launch.ghostShown ? *launch.ghostShown : StoredFlag(kGhostKey, true);
    vibration_ = StoredFlag(kVibrationKey, true);
    reducedMotion_ = StoredFlag(kReducedMotionKey, engine.platform().PrefersReducedMotion());
    engine.SetReducedMotion(reducedMotion_);
    ShowStates();
}

void FeelSettings::SetGhostShown(bool shown) {
    ghostShown_ = shown;
    engine::Prefs::SetInt(kGhostKey, shown ? 1 : 0);
    ShowStates();
}

void FeelSettings::SetVibration(bool on) {
    vibration_ = on;
    engine::Prefs::SetInt(kVibrationKey, on ? 1 : 0);
    ShowStates();
}

void FeelSettings::VibrationClick() {
    SetVibration(!vibration_);
    Buzz(kUnlockMilliseconds);  // switched on, the player feels what it does
}

void FeelSettings::SetReducedMotion(bool reduced) {
    reducedMotion_ = reduced;
    engine::Prefs::SetInt(kReducedMotionKey, reduced ? 1 : 0);
    engine::Engine::Current().SetReducedMotion(reduced);
    ShowStates();
}

void FeelSettings::Buzz(int milliseconds) const {
    if (vibration_) engine::Engine::Current().platform().Vibrate(milliseconds);
}

void FeelSettings::ShowStates() {
    Show(ghost_txt, "Ghost", ghostShown_);
    Show(vibration_txt, "Vibration", vibration_);
    Show(motion_txt, "Reduced motion", reducedMotion_);
}
