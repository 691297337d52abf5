#pragma once
// Steers the dot during a run: looks at the track coming into view, searches a path through it
// every few frames (to a crystal when the detour is safe, else as high as the view goes) and
// moves the finger along that path no faster than a finger moves.
#include "bot/BotSettings.h"
#include "bot/HumanFinger.h"
#include "bot/PathPlanner.h"
#include "bot/TrackView.h"
#include "engine/core/Math.h"

#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
class PhysicsWorld;
}

namespace bot {

// What the pilot is told of the frame about to run.
struct View {
    engine::Vector2 dot;      // world position of the dot now
    float cameraHeight = 0;   // of the view's centre now
    float cameraStep = 0;     // how far the view is expected to rise in the next frame
    float halfHeight = 8;     // of the view, world units
    float halfWidth = 4.5f;
    float frameDuration = 1.0f / 60;
    int queryMask = -1;       // layers the queries see: all but the dot's
};

class Pilot {
public:
    explicit Pilot(const BotSettings& settings);

    // A new layout of the track (a new or continued run).
    void Reset();
    // Where the finger should put the dot in the next frame, in world units.
    engine::Vector2 Steer(engine::PhysicsWorld& world, const View& view);
    // Like Steer, but towards the nearest wall in view, to end the run; steers on when none is seen.
    engine::Vector2 SteerIntoWall(engine::PhysicsWorld& world, const View& view);

    const TrackView& track() const { return track_; }

private:
    void Look(engine::PhysicsWorld& world, const View& view);
    engine::Vector2 Move(const View& view);
    // A human profile's move: the finger chases a point a lag's reach along the path.
    engine::Vector2 MoveByHand(const View& view);
    // Walks the path from `from` for `budget` world units, stopping below the view's ceiling;
    // `index` comes back at the first point not reached.
    engine::Vector2 Walk(engine::Vector2 from, float budget, float ceiling, std::size_t& index) const;
    // The highest row a human profile has read by now: what was in reach of its eyes a reaction ago.
    float ReadTop(const View& view);
    std::optional<engine::Vector2> NearestWall(const View& view) const;
    void Replan(engine::PhysicsWorld& world, const View& view);
    bool PlanToCristal(engine::PhysicsWorld& world, const View& view, CellPos start);
    const std::vector<CellPos>& PlanUp(CellPos start, float clearance);
    void Follow(const std::vector<CellPos>& cells);

    const BotSettings& settings_;
    TrackView track_;
    PathPlanner planner_;
    std::vector<engine::Vector2> path_;
    std::size_t next_ = 0;
    int framesToReplan_ = 0;
    HumanFinger finger_;
    float clock_ = 0;                               // seconds since the press, for the reaction delay
    std::deque<std::pair<float, float>> readTops_;  // (clock, top in reach of the eyes then)
};

}  // namespace bot
