#pragma once
// Records a session as it runs: every frame's duration, the pause notifications and the touch
// events the input layer takes in, whoever produced them (the window, the bot, a script).
#include "driver/Recording.h"

#include <memory>

namespace engine {
class Engine;
}

namespace driver {

class Recorder {
public:
    // Starts with the store as it is now; call before the scene is loaded.
    Recorder(engine::Engine& engine, std::uint32_t seed, std::string build);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // What has been recorded so far.
    const Recording& recording() const;

private:
    struct Tape;
    engine::Engine& engine_;
    std::shared_ptr<Tape> tape_;  // shared with the engine's pause listener, which outlives us
};

}  // namespace driver
