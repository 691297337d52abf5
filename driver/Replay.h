#pragma once
// Plays a recording again: the same seed, a copy of the recorded starting store in a folder of
// its own (never the player's save), and each frame's duration, pauses and touches fed back
// through the same input path. Headless.
#include "driver/Recording.h"

#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace driver {

struct ReplayResult {
    std::uint64_t stateHash = 0;
    std::size_t frames = 0;
};

// `openScene` loads the game into the engine (as the program does at start-up). Throws
// RecordingError when the recording was made by a build with other resources (`build` is this
// build's identity); errors of the game itself come through as they are.
ReplayResult Replay(const Recording& recording, const std::string& name, const std::string& build,
                    const std::function<void(engine::Engine&)>& openScene);

}  // namespace driver
