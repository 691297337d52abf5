#include "bot/PathPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace bot {
namespace {
constexpr float kDiagonal = 1.41421356f;
constexpr float kFar = 1.0e6f;
// How much a step near a wall costs beyond its length, at the wall's clearance.
constexpr float kNearWallWeight = 2.0f;
}  // namespace

void PathPlanner::Prepare(const TrackView& view, int rowLow, int rowHigh) {
    rowLow_ = rowLow;
    rowHigh_ = std::max(rowLow, rowHigh);
    columns_ = view.columns();
    cell_ = view.cellSize();
    const int rows = rowHigh_ - rowLow_;
    // A border of one cell around the window keeps the passes free of bounds checks. Walls and
    // the sides of the view are sources; rows beyond the window are not known to hold any.
    const int width = columns_ + 2;
    padded_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows + 2), kFar);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns_; ++c) {
            const float side = std::min(static_cast<float>(c) + 0.5f, static_cast<float>(columns_ - c) - 0.5f);
            padded_[static_cast<std::size_t>((r + 1) * width + c + 1)] =
                view.At(c, rowLow_ + r) == Cell::Wall ? 0.0f : side;
        }
    // Two chamfer passes (1 and the diagonal) give the distance to within a few per cent.
    float* d = padded_.data();
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns_; ++c) {
            const int i = r * width + c;
            d[i] = std::min({d[i], d[i - 1] + 1, d[i - width - 1] + kDiagonal, d[i - width] + 1,
                             d[i - width + 1] + kDiagonal});
        }
    for (int r = rows; r >= 1; --r)
        for (int c = columns_; c >= 1; --c) {
            const int i = r * width + c;
            d[i] = std::min({d[i], d[i + 1] + 1, d[i + width + 1] + kDiagonal, d[i + width] + 1,
                             d[i + width - 1] + kDiagonal});
        }
    distance_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_));
    for (int r = 0; r < rows; ++r)
        std::copy_n(d + (r + 1) * width + 1, columns_, distance_.begin() + static_cast<std::ptrdiff_t>(r * columns_));
}

float PathPlanner::Clearance(CellPos cell) const { return Inside(cell) ? distance_[Index(cell)] * cell_ : 0; }

std::vector<CellPos> PathPlanner::Find(CellPos start, float clearance, const std::function<bool(CellPos)>& isGoal,
                                       const std::function<float(CellPos)>& estimate) const {
    if (!Inside(start)) return {};
    const std::size_t count = distance_.size();
    std::vector<float> cost(count, std::numeric_limits<float>::infinity());
    std::vector<int> from(count, -1);
    std::vector<bool> closed(count, false);
    struct Open {
        float priority;
        int index;
        bool operator<(const Open& o) const { return priority > o.priority; }
    };
    std::priority_queue<Open> open;
    const auto at = [&](int index) {
        return CellPos{index % columns_, rowLow_ + index / columns_};
    };
    const int startIndex = static_cast<int>(Index(start));
    cost[static_cast<std::size_t>(startIndex)] = 0;
    open.push({estimate(start), startIndex});
    const float soft = 2 * clearance;
    while (!open.empty()) {
        const int index = open.top().index;
        open.pop();
        if (closed[static_cast<std::size_t>(index)]) continue;
        closed[static_cast<std::size_t>(index)] = true;
        const CellPos p = at(index);
        if (isGoal(p)) {
            std::vector<CellPos> path;
            for (int i = index; i >= 0; i = from[static_cast<std::size_t>(i)]) path.push_back(at(i));
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if (!dc && !dr) continue;
                const CellPos q{p.column + dc, p.row + dr};
                if (!Inside(q)) continue;
                const std::size_t qi = Index(q);
                const float room = distance_[qi] * cell_;
                if (closed[qi] || room < clearance) continue;
                const float length = (dc && dr ? kDiagonal : 1.0f) * cell_;
                const float tight = room < soft ? (soft - room) / soft : 0;
                const float next = cost[static_cast<std::size_t>(index)] + length * (1 + kNearWallWeight * tight);
                if (next >= cost[qi]) continue;
                cost[qi] = next;
                from[qi] = index;
                open.push({next + estimate(q), static_cast<int>(qi)});
            }
    }
    return {};
}

}  // namespace bot
