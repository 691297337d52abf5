#include "game/effects/SoundController.h"

#include "engine/audio/AudioListener.h"
#include "engine/scene/Registry.h"
#include "engine/store/StoreService.h"
#include "game/core/FeelSettings.h"

namespace {
constexpr const char* kVolumeKey = "AudioVolume";
}

void SoundController::Awake() {
    engine::SetSingle(this);
    // The switch's state lasts between launches: a stored 0 starts the game silent.
    if (engine::Prefs::HasKey(kVolumeKey))
        engine::AudioListener::SetVolume(engine::Prefs::GetFloat(kVolumeKey, 1.0f) == 0.0f ? 0.0f : 1.0f);
}


// A new SingleType needs a case here as well as a clip field; without the case it ends at the null
// return and plays nothing.
const engine::AudioClip* SoundController::ClipOf(SingleType _type) const {
    switch (_type) {
        case EXPLOSION: return &explosion_clip;
        case MENU_CLICK: return &menu_click_clip;
        case GAMEOVER: return &gameover_clip;
        case MENU_SHOW: return &menu_show_clip;
        case CRISTAL: return &cristal_up_clip;
        case USER: return &user_clip;
        case SKIN_SELECT: return &skin_select_clip;
        case OPEN_BLOCK: return &open_block_clip;
    }
    return nullptr;
}

void SoundController::PlaySingle(SingleType _type) {
    // A crash and an unlock are felt as well as heard.
    if (_type == EXPLOSION || _type == OPEN_BLOCK)
        if (const FeelSettings* feel = FindFeelSettings())
            feel->Buzz(_type == EXPLOSION ? FeelSettings::kCrashMilliseconds : FeelSettings::kUnlockMilliseconds);
    const engine::AudioClip* clip = ClipOf(_type);
    if (!clip || !source) return;
    source->PlayOneShot(*clip, 1.0f);
}

void SoundController::SoundSwitch() {
    // The exact comparison works because this class sets the volume only to 0 or 1. From 0.5, the
    // switch would go to 1 first.
    const float next = engine::AudioListener::volume() == 1.0f ? 0.0f : 1.0f;
    engine::AudioListener::SetVolume(next);
    engine::Prefs::SetFloat(kVolumeKey, next);
}

ENGINE_REGISTER(SoundController, "SoundController") {
    t.field("source", &SoundController::source);
    t.field("explosion_clip", &SoundController::explosion_clip);
    t.field("menu_show_clip", &SoundController::menu_show_clip);
    t.field("gameover_clip", &SoundController::gameover_clip);
    t.field("menu_click_clip", &SoundController::menu_click_clip);
    t.field("cristal_up_clip", &SoundController::cristal_up_clip);
    t.field("user_clip", &SoundController::user_clip);
    t.field("skin_select_clip", &SoundController::skin_select_clip);
    t.field("open_block_clip", &SoundController::open_block_clip);
    t.method("PlaySingle", &SoundController::PlaySingle);
    t.method("SoundSwitch", &SoundController::SoundSwitch);
}
