#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(float frameDuration, Vector2 screenSize)
    : frameDuration_(frameDuration), screenSize_(screenSize) {
    Time::SetRealtimeSource([] { return Time::time(); });
}

HeadlessPlatform::~HeadlessPlatform() { Time::SetRealtimeSource(nullptr); }

void HeadlessPlatform::Render(Engine& engine) { engine.RunOnGui(); }

void HeadlessPlatform::PlayOneShot(const std::string& clipPath, float volume) {
    playedSounds.push_back({clipPath, volume, masterVolume_});
}

}  // namespace engine
