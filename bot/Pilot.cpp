#include "bot/Pilot.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace bot {
namespace {
constexpr float kScreenMargin = 0.6f;  // the finger stays this far inside the view's top and bottom
constexpr float kDetourFactor = 1.6f;  // a crystal path may be this much longer than the straight line
constexpr float kDetourAllowance = 1.0f;
constexpr int kCristalRecheck = 4;  // cells around a crystal asked again before going for it
}  // namespace

Pilot::Pilot(const BotSettings& settings)
    : settings_(settings), track_(settings.cellSize, 4.5f), finger_(settings.human) {}

void Pilot::Reset() {
    track_.Forget();
    path_.clear();
    next_ = 0;
    framesToReplan_ = 0;
    finger_.Lift();
    clock_ = 0;
    readTops_.clear();
}

engine::Vector2 Pilot::Steer(engine::PhysicsWorld& world, const View& view) {
    Look(world, view);
    if (--framesToReplan_ <= 0 || next_ >= path_.size()) {
        Replan(world, view);
        framesToReplan_ = settings_.replanEvery;
    }
    return settings_.human.human() ? MoveByHand(view) : Move(view);
}

engine::Vector2 Pilot::SteerIntoWall(engine::PhysicsWorld& world, const View& view) {
    Look(world, view);
    const std::optional<engine::Vector2> wall = NearestWall(view);
    if (!wall) return Steer(world, view);
    path_.assign(1, *wall);
    next_ = 0;
    framesToReplan_ = 0;  // should the wall pass out of view, the next Steer plans afresh
    return settings_.human.human() ? MoveByHand(view) : Move(view);
}

void Pilot::Look(engine::PhysicsWorld& world, const View& view) {
    const float bottom = view.cameraHeight - view.halfHeight;
    track_.ForgetBelow(bottom - 1.0f);
    const float top = settings_.human.human() ? ReadTop(view) : view.cameraHeight + view.halfHeight;
    track_.See(world, view.queryMask, bottom, std::max(bottom, top));
}

float Pilot::ReadTop(const View& view) {
    const HumanProfile& human = settings_.human;
    float inReach = view.cameraHeight + view.halfHeight;
    if (human.lookAhead > 0) inReach = std::min(inReach, view.dot.y + human.lookAhead);
    readTops_.emplace_back(clock_, inReach);
    clock_ += view.frameDuration;
    // What came into reach less than a reaction ago is not acted on yet. The first look of a press
    // stands for what the player saw while the view was still.
    const float seenBy = clock_ - view.frameDuration - human.reactionSeconds;
    while (readTops_.size() > 1 && readTops_[1].first <= seenBy + 1e-5f) readTops_.pop_front();
    return readTops_.front().second;
}

std::optional<engine::Vector2> Pilot::NearestWall(const View& view) const {
    // Only walls the finger can reach inside the view: none below its bottom margin.
    const int low = std::max(track_.firstRow(), track_.Row(view.cameraHeight - view.halfHeight + kScreenMargin));
    const int high = std::min(track_.endRow() - 1, track_.Row(view.cameraHeight + view.halfHeight - kScreenMargin));
    std::optional<engine::Vector2> nearest;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (int r = low; r <= high; ++r)
        for (int c = 0; c < track_.columns(); ++c) {
            if (track_.At(c, r) != Cell::Wall) continue;
            const engine::Vector2 centre = track_.Centre(c, r);
            const float d = glm::length(centre - view.dot);
            // The strict comparison keeps the first of equally near walls, which is the one in the
            // lowest row and then furthest left.
            if (d < nearestDistance) {
                nearestDistance = d;
                nearest = centre;
            }
        }
    return nearest;
}

engine::Vector2 Pilot::Walk(engine::Vector2 from, float budget, float ceiling, std::size_t& index) const {
    engine::Vector2 at = from;
    while (index < path_.size() && budget > 0) {
        const engine::Vector2 target = path_[index];
        // Wait for the view to bring more of the track in rather than climb to its top edge.
        if (target.y > ceiling && target.y > at.y) break;
        const float gap = glm::length(target - at);
        if (gap <= budget) {
            at = target;
            budget -= gap;
            ++index;
        } else {
            at += (target - at) * (budget / gap);
            budget = 0;
        }
    }
    return at;
}

engine::Vector2 Pilot::MoveByHand(const View& view) {
    const float nextCamera = view.cameraHeight + view.cameraStep;
    const float topSpeed = settings_.human.fingerSpeed > 0 ? settings_.human.fingerSpeed : settings_.fingerSpeed;
    std::size_t ahead = next_;
    const engine::Vector2 carrot =
        Walk(view.dot, finger_.Reach(topSpeed), nextCamera + settings_.aheadOfCamera, ahead);
    // On the glass the view's edges stand still: the aim is kept inside them there.
    const engine::Vector2 lift{0, nextCamera};
    engine::Vector2 aim = carrot - lift;
    const float low = -view.halfHeight + kScreenMargin;
    aim.y = std::clamp(aim.y, low, std::max(low, view.halfHeight - kScreenMargin));
    aim.x = std::clamp(aim.x, -view.halfWidth + 0.05f, view.halfWidth - 0.05f);
    const engine::Vector2 from = view.dot - engine::Vector2{0, view.cameraHeight};
    const engine::Vector2 at = finger_.Step(from, aim, view.frameDuration) + lift;
    // The path's points the finger has come to are passed; one it swung wide of is replanned.
    while (next_ < ahead && glm::length(path_[next_] - at) <= track_.cellSize() * 1.5f) ++next_;
    return at;
}

engine::Vector2 Pilot::Move(const View& view) {
    const float nextCamera = view.cameraHeight + view.cameraStep;
    const float ceiling = nextCamera + settings_.aheadOfCamera;
    engine::Vector2 at = Walk(view.dot, settings_.fingerSpeed * view.frameDuration, ceiling, next_);
    const float low = nextCamera - view.halfHeight + kScreenMargin;
    const float high = nextCamera + view.halfHeight - kScreenMargin;
    at.y = std::clamp(at.y, low, std::max(low, high));
    at.y = std::min(at.y, view.dot.y + settings_.maxStepUp);
    at.x = std::clamp(at.x, -view.halfWidth + 0.05f, view.halfWidth - 0.05f);
    return at;
}

void Pilot::Replan(engine::PhysicsWorld& world, const View& view) {
    const float bottom = std::max(view.cameraHeight - view.halfHeight + kScreenMargin, view.dot.y - 1.5f);
    // Taking the lower of the two heights keeps the dot's own row in the window even when it has
    // sunk below the margin; a start outside the window would find no path.
    planner_.Prepare(track_, track_.Row(std::min(bottom, view.dot.y)), track_.endRow());
    const CellPos start{track_.Column(view.dot.x), track_.Row(view.dot.y)};
    if (settings_.takeCristals && PlanToCristal(world, view, start)) return;
    for (const float clearance : {settings_.clearance, settings_.tightClearance}) {
        const std::vector<CellPos>& cells = PlanUp(start, clearance);
        if (!cells.empty()) {
            Follow(cells);
            return;
        }
    }
    // No way up is seen: keep to the last path, whatever is left of it.
}

// The goal row stops short of the window's top, beyond which walls are unknown: with rowHigh 80,
// clearance 0.15 and cells of 0.1 the margin is 2 and the goal row 76. A start already at or above
// that row is its own goal and gives a path of one cell.
const std::vector<CellPos>& Pilot::PlanUp(CellPos start, float clearance) {
    const int margin = static_cast<int>(std::ceil(clearance / track_.cellSize()));
    const int goalRow = std::max(start.row, planner_.rowHigh() - 2 - margin);
    const float cell = track_.cellSize();
    return planner_.Find(
        start, clearance, [goalRow](CellPos p) { return p.row >= goalRow; },
        [goalRow, cell](CellPos p) { return static_cast<float>(std::max(0, goalRow - p.row)) * cell; });
}

// Only the crystal nearest in a straight line is considered in each plan. When it is unreachable,
// gone or too long a detour, the result is false and Replan looks for a way up instead of trying
// another.
bool Pilot::PlanToCristal(engine::PhysicsWorld& world, const View& view, CellPos start) {
    const float ceiling = view.cameraHeight + settings_.aheadOfCamera + 2.0f;
    const int lowRow = track_.Row(view.dot.y - 0.5f);
    const int highRow = std::min(track_.Row(ceiling), planner_.rowHigh() - 1);
    CellPos best{};
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int r = std::max(lowRow, planner_.rowLow()); r <= highRow; ++r)
        for (int c = 0; c < track_.columns(); ++c) {
            if (track_.At(c, r) != Cell::Cristal || planner_.Clearance({c, r}) < settings_.clearance) continue;
            const float d = glm::length(track_.Centre(c, r) - view.dot);
            if (d < bestDistance) {
                bestDistance = d;
                best = {c, r};
            }
        }
    if (!std::isfinite(bestDistance)) return false;
    // The cell may have been marked as a crystal some frames ago, so it is asked again and must
    // still hold one before a path is searched.
    track_.Recheck(world, view.queryMask, best.column, best.row, kCristalRecheck);
    if (track_.At(best.column, best.row) != Cell::Cristal) return false;
    const engine::Vector2 goal = track_.Centre(best.column, best.row);
    const std::vector<CellPos>& cells = planner_.Find(
        start, settings_.clearance, [best](CellPos p) { return p == best; },
        [this, goal](CellPos p) { return glm::length(track_.Centre(p.column, p.row) - goal); });
    // Already on it: it is taken this frame, and the way up is planned instead.
    if (cells.size() < 2) return false;
    const float length = static_cast<float>(cells.size()) * track_.cellSize();
    // For a crystal 2 units away the limit is 1.6 * 2 + 1 = 4.2 units, or about 42 cells of 0.1.
    // Diagonal steps count as one cell like straight ones.
    if (length > kDetourFactor * bestDistance + kDetourAllowance) return false;
    Follow(cells);
    return true;
}

// Skips the first cell, which the dot is already in, so the finger is not drawn back to its
// centre. The points are copied because the planner's list lasts only until its next search.
void Pilot::Follow(const std::vector<CellPos>& cells) {
    path_.clear();
    for (std::size_t i = 1; i < cells.size(); ++i) path_.push_back(track_.Centre(cells[i].column, cells[i].row));
    next_ = 0;
}

}  // namespace bot
