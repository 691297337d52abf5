#pragma once
// The game's one player of sound effects: each SingleType names one clip, played once on `source`
// over whatever it is already playing. It also owns the sound switch (full or silent master
// volume), whose last state is kept under "AudioVolume" and applied again at launch.
#include "engine/loop/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class SoundController : public engine::Component {
public:
    // Callers pass these by number; the numbers are part of the interface.
    enum SingleType : int {
        EXPLOSION = 0,
        MENU_CLICK = 1,
        GAMEOVER = 2,
        MENU_SHOW = 3,
        CRISTAL = 4,
        USER = 5,
        SKIN_SELECT = 6,
        OPEN_BLOCK = 7,
    };

    engine::Ref<engine::AudioSource> source;
    engine::AudioClip explosion_clip;
    engine::AudioClip menu_show_clip;
    engine::AudioClip gameover_clip;
    engine::AudioClip menu_click_clip;
    engine::AudioClip cristal_up_clip;
    engine::AudioClip user_clip;
    engine::AudioClip skin_select_clip;
    engine::AudioClip open_block_clip;

    static SoundController& GetInstance() { return engine::Single<SoundController>(); }

    // Plays the clip of `_type` once; a value outside 0..7 plays nothing.
    void PlaySingle(SingleType _type);
    // Full volume becomes silence; anything else becomes full volume. The new state is stored.
    void SoundSwitch();

    // Registers the instance and applies the sound switch's stored state.
    void Awake() override;

private:
    // The clip field of `_type`; null for a value outside the enumeration.
    const engine::AudioClip* ClipOf(SingleType _type) const;
};

// Plays a one-shot on the scene's sound controller; a scene without one stays silent.
inline void PlaySound(SoundController::SingleType type) {
    if (SoundController* sound = engine::FindSingle<SoundController>()) sound->PlaySingle(type);
}

// Scripts and scene files may name a sound event instead of giving its number.
template <>
inline std::vector<std::string_view> engine::EnumNames<SoundController::SingleType>() {
    return {"EXPLOSION", "MENU_CLICK", "GAMEOVER", "MENU_SHOW", "CRISTAL", "USER", "SKIN_SELECT", "OPEN_BLOCK"};
}
