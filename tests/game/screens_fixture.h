#pragma once
// The game's scene parts (camera, play core, backgrounds, sound, canvas) and the ads facade, headless,
// over a fresh in-memory store and a recording ads client. The screens' behaviour tests drive it
// by clicks, calls and frames and read labels, the store, played sounds and the log.
#include "ads_fixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/store/Store.h"
#include "game/ads/platforms/PlatformClients.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

class ContinueGUI;
class GameCore;
class GameOverGUI;
class GeneratorLevel;
class GUIManager;
class PlayGUI;
class SaveGameManager;
class SettingGUI;
class SoundController;
class StoreGUI;
class User;

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace screens_test {

class ScreensTest : public ::testing::Test {
protected:
    ScreensTest();
    ~ScreensTest() override;

    // Loads the scene and runs frames until the first run is laid out and the fader has cleared.
    void Launch();

    GUIManager& gui() const;
    GameCore& core() const;
    GeneratorLevel& generator() const;
    SaveGameManager& saves() const;
    PlayGUI& playPanel() const;
    ContinueGUI& offer() const;
    GameOverGUI& gameOver() const;
    StoreGUI& shop() const;
    SettingGUI& settings() const;
    engine::Store& store() const;

    engine::GameObject& Object(std::string_view path);
    std::string TextOf(std::string_view path);
    engine::Image& ImageAt(std::string_view path);
    bool IsActive(std::string_view path);

    void Frames(int count) { engine.RunFrames(count); }
    void Seconds(double seconds) { engine.RunFor(seconds); }
    // A touch that goes down at the centre of the UI element at this path and comes up there (or
    // at `upPath`), a frame each.
    void Click(std::string_view path, std::string_view upPath = "");

    // The run in progress ends on a block that is not a start block: the continue offer opens.
    void DieAwayFromStart();
    // The press on the dot begins, as the dot reports it.
    void PressDot();
    // A fade to opaque completes and the game-over screen opens over a run that scored `score`.
    void EndRunWithScore(int score);

    // How often a clip of the sound controller (&SoundController::gameover_clip, ...) has been played.
    int Played(engine::AudioClip SoundController::*clip) const;
    int InterstitialRequests() const;
    std::vector<std::string> LogLines(engine::LogLevel level) const;

    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::EngineScope scope{engine};
    ads_test::ClientRecord adsRecord;

private:
    Pelnar::Ads::Platforms::PlatformClients previousClients_;
};

}  // namespace screens_test
