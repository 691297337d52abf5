#pragma once
// The game's one player of sound effects: each SingleType names one clip, played once on `source`
// over whatever it is already playing. It also owns the sound switch (full or silent master
// volume), whose last state is kept under "AudioVolume" and applied again at launch.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}  // namespace engine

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

    static SoundController* instance;
    static SoundController* GetInstance();

    // Plays the clip of `_type` once; a value outside 0..7 plays nothing.
    void PlaySingle(SingleType _type);
    // Full volume becomes silence; anything else becomes full volume. The new state is stored.
    void SoundSwitch();

    void Awake() override;
    void OnDestroy() override;
};
