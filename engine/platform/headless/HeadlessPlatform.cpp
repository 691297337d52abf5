#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/loop/Engine.h"

namespace engine {

void HeadlessPlatform::Render(Engine& engine) { engine.RunOnGui(); }

void HeadlessPlatform::PlayOneShot(const std::string& clipPath, float volume) {
    playedSounds.push_back({clipPath, volume, masterVolume_});
}

}  // namespace engine
