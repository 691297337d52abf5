#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/loop/Engine.h"
#include "engine/input/ImmediateGui.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(float frameDuration, Vector2 screenSize)
    : frameDuration_(frameDuration), screenSize_(screenSize) {}

void HeadlessPlatform::Render(Engine& engine) { RunImmediateGui(engine); }

void HeadlessPlatform::PlayOneShot(const std::string& clipPath, float volume) {
    playedSounds.push_back({clipPath, volume, masterVolume_});
}

}  // namespace engine
