#include "engine/audio/AudioListener.h"

#include "engine/loop/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The engine's master volume as last set; the back end has no getter of its own.
struct MasterVolume : Service {
    explicit MasterVolume(Engine&) {}
    float value = 1.0f;
};

}  // namespace

float AudioListener::volume() { return Engine::Current().Get<MasterVolume>().value; }

void AudioListener::SetVolume(float volume) {
    Engine& engine = Engine::Current();
    const float clamped = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    engine.Get<MasterVolume>().value = clamped;
    engine.platform().SetMasterVolume(clamped);
}

}  // namespace engine
