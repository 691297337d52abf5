#pragma once
// The game's own scene for the play core's behaviour tests, with helpers to drive the dot by
// touches and read the track, the labels, the sounds played and the log.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/store/Store.h"
#include "game/core/GameCore.h"
#include "game/core/GeneratorLevel.h"
#include "game/core/LevelBlock.h"
#include "game/core/SaveGameManager.h"
#include "game/core/User.h"
#include "game/screens/GUIManager.h"
#include "game/screens/ItemSkin.h"

#include <filesystem>
#include <string>
#include <vector>

namespace core_test {

// Frames of 1/64 s: camera steps and screen conversions stay exact in binary floats.
inline constexpr float kFrame = 1.0f / 64.0f;

class CoreGame {
public:
    // `dataDirectory` empty keeps the store in memory.
    explicit CoreGame(const std::filesystem::path& dataDirectory = {});
    ~CoreGame();

    // Loads the scene; the store can be prepared before.
    void Load();
    // Loads the scene and steps until the first run is laid out and the fader has cleared.
    void Launch();
    void Frames(int count) { engine.RunFrames(count); }

    GameCore& core() const;
    GeneratorLevel& generator() const;
    SaveGameManager& saves() const;
    GUIManager& gui() const;
    engine::Store& store();
    // The live dot, or null.
    User* dot() const;
    ItemSkin& skin(int index) const;
    engine::Animator& panel(const std::string& name) const;  // "Left", "Right", "Top", "Center"
    std::string ScoreText() const;
    std::string CristalsText() const;

    // Blocks on the track (active), lowest first, and in the pool (inactive).
    std::vector<LevelBlock*> Track() const;
    std::vector<LevelBlock*> Pool() const;
    // Deactivates the walls of every loaded block, so that the dot can go anywhere.
    void RemoveWalls() const;

    // The first touch, at world points as the camera will see them on the next frame, after it
    // has risen by `cameraRise` (the scroll step comes before the finger is read).
    void PressAt(engine::Vector3 world);
    void PressDot();
    void MoveTo(engine::Vector3 world, float cameraRise = 0);
    void Release();
    float CameraHeight() const { return core().GetPosCamera(); }

    // Clip paths played so far, in order; how often one sound event's clip was played.
    std::vector<std::string> Sounds() const;
    int Played(int singleType) const;
    std::vector<std::string> Logged(engine::LogLevel level) const;

    engine::HeadlessPlatform platform{kFrame};
    mutable engine::Engine engine{platform};  // its scene is read by the const helpers
    engine::EngineScope scope{engine};

private:
    engine::Vector2 ScreenOf(engine::Vector3 world, float cameraRise) const;
};

}  // namespace core_test
