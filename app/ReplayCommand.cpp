/*
 * Loads a recording, has the driver play it and prints the frame count and the resulting state
 * hash. The driver supplies the engine, and the callback opens the scene in it with the same
 * StartGame as a normal run. A standard exception on the way becomes a message and status 1.
 */
#include "app/ReplayCommand.h"

#include "driver/BuildIdentity.h"
#include "driver/Replay.h"
#include "driver/StateHash.h"
#include "engine/data/Resources.h"

#include <exception>
#include <iostream>

namespace driftline {

int RunReplay(const ProgramOptions& options) {
    try {
        const driver::Recording recording = driver::LoadRecording(options.replay);
        const driver::ReplayResult result =
            driver::Replay(recording, options.replay, driver::BuildIdentity(engine::Resources::Root()),
                           [&](engine::Engine& engine) { StartGame(engine, options.game); });
        std::cout << "replayed " << result.frames << " frames\n";
        std::cout << "state hash " << driver::StateHashText(result.stateHash) << "\n";
    } catch (const std::exception& e) {
        std::cerr << "driftline: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace driftline
