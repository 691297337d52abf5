#pragma once
// Plays clips once each; a new one-shot overlaps what is still sounding (the back end mixes).
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    float volume = 1.0f;  // 0..1

    // Plays at volume × volumeScale; an empty clip, or a source that is not active and enabled,
    // plays nothing and logs a warning.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
};

}  // namespace engine
