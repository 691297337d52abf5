#pragma once
// Watches a run from outside the game, frame by frame, for the figures a player cannot read off
// the screen: which track blocks the dot passed, in which block and at what speed a run ended.
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}
class LevelBlock;

namespace driver {

// One end of a run (a continued run has several).
struct RunEnd {
    int block = -1;    // the block the dot was in; -1 when none was found
    float speed = 0;   // of the track, units a second
};

struct RunBlocks {
    std::vector<int> passed;  // block identifiers, in the order their tops were passed
    std::vector<RunEnd> ends;
};

class RunObserver {
public:
    void AfterFrame(engine::Engine& engine);
    // What was seen since the last call.
    RunBlocks TakeRun();

private:
    RunBlocks current_;
    std::vector<LevelBlock*> blocks_;  // this frame's, kept so that a frame does not allocate
    std::set<std::pair<int, float>> passed_;  // placements passed: block and height
    std::optional<float> lastCamera_;
    float speed_ = 0;
    float lastDotY_ = 0;
    bool wasLoaded_ = false;
    bool hadDot_ = false;
};

}  // namespace driver
