/*
 * Runs the platform without a screen: rendering only runs the immediate GUI, and sounds go to a
 * list.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/loop/Engine.h"
#include "engine/input/ImmediateGui.h"
#include "engine/platform/headless/QuitSignals.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(float frameDuration, Vector2 screenSize)
    : frameDuration_(frameDuration), screenSize_(screenSize) {}

void HeadlessPlatform::QuitOnSignals() {
    QuitSignals::Install();
    quitOnSignals_ = true;
}

void HeadlessPlatform::PollEvents(Engine& engine) {
    // The received flag is never cleared, so each poll after a signal asks the engine to quit
    // again.
    if (quitOnSignals_ && QuitSignals::Received()) engine.Quit();
}

void HeadlessPlatform::Render(Engine& engine) { RunImmediateGui(engine); }

void HeadlessPlatform::PlayOneShot(const std::string& clipPath, float volume) {
    // Stores the master volume of this moment, so a later change leaves earlier entries as they
    // were.
    if (keepsRecord_) playedSounds.push_back({clipPath, volume, masterVolume_});
}

}  // namespace engine
