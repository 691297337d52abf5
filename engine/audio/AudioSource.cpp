/*
 * Checks a one-shot request, works out its level and passes it to the platform, keeping no record
 * of what is sounding.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(AudioSource, "AudioSource") {
    t.field("volume", &AudioSource::volume);
    t.method("PlayOneShot", &AudioSource::PlayOneShot);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (clip.empty()) {
        Log::Warning("{}: PlayOneShot was called without a clip", gameObject().path());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("{}: cannot play {} on an inactive or disabled audio source", gameObject().path(), clip.path);
        return;
    }
    // Only volume has an upper limit: a volume of 0.5 with a scale of 3 gives 1.5, while a
    // negative scale gives silence.
    const float level = std::clamp(volume, 0.0f, 1.0f) * std::max(volumeScale, 0.0f);
    Engine::Current().platform().PlayOneShot(clip.path, level);
}

}  // namespace engine
