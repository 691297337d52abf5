/*
 * Measures how far each cell of a window of track rows lies from the nearest wall, then runs A*
 * over those distances. Prepare has to run first, since Clearance and Find read the distances,
 * column count and cell size it stores. Rows are numbered as in the track, while the arrays start
 * at the window's lowest row. Find reuses its working lists and returns a reference to one of
 * them, which the next search clears.
 */
#include "bot/PathPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bot {
namespace {
constexpr float kDiagonal = 1.41421356f;
constexpr float kFar = 1.0e6f;
// How much a step near a wall costs beyond its length, at the wall's clearance.
constexpr float kNearWallWeight = 2.0f;
}  // namespace

// If rowHigh is not above rowLow the window is empty: no cell is then inside it, so Clearance
// gives 0 and Find gives an empty path.
void PathPlanner::Prepare(const TrackView& view, int rowLow, int rowHigh) {
    rowLow_ = rowLow;
    rowHigh_ = std::max(rowLow, rowHigh);
    columns_ = view.columns();
    cell_ = view.cellSize();
    const int rows = rowHigh_ - rowLow_;
    // A border of one cell around the window keeps the passes free of bounds checks. Walls and
    // the sides of the view are sources; rows beyond the window are not known to hold any.
    const int width = columns_ + 2;
    // The border stays at kFar, so it never wins a minimum and adds no false walls above or below
    // the window.
    padded_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows + 2), kFar);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns_; ++c) {
            // Measured from the cell's centre to the nearer side of the view: with 10 columns,
            // column 0 and column 9 both get 0.5.
            const float side = std::min(static_cast<float>(c) + 0.5f, static_cast<float>(columns_ - c) - 0.5f);
            padded_[static_cast<std::size_t>((r + 1) * width + c + 1)] =
                view.At(c, rowLow_ + r) == Cell::Wall ? 0.0f : side;
        }
    // Two chamfer passes (1 and the diagonal) give the distance to within a few per cent.
    float* d = padded_.data();
    // This pass spreads distances from the left and from the row below, the next one from the
    // right and the row above. Each must run in its own order, because it relies on neighbours it
    // has already updated.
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

const std::vector<CellPos>& PathPlanner::Find(CellPos start, float clearance,
                                              const std::function<bool(CellPos)>& isGoal,
                                              const std::function<float(CellPos)>& estimate) {
    path_.clear();
    if (!Inside(start)) return path_;
    const std::size_t count = distance_.size();
    // Infinity marks a cell not reached yet, so its first finite cost is accepted. A from_ of -1
    // is kept by the start alone among reached cells and ends the walk back along the path.
    cost_.assign(count, std::numeric_limits<float>::infinity());
    from_.assign(count, -1);
    closed_.assign(count, false);
    open_.clear();
    const auto at = [&](int index) {
        return CellPos{index % columns_, rowLow_ + index / columns_};
    };
    const auto push = [&](float priority, int index) {
        // Open's operator< is reversed, so the standard heap, which keeps its greatest element on
        // top, hands out the lowest priority first.
        open_.push_back({priority, index});
        std::push_heap(open_.begin(), open_.end());
    };
    const int startIndex = static_cast<int>(Index(start));
    cost_[static_cast<std::size_t>(startIndex)] = 0;
    push(estimate(start), startIndex);
    const float soft = 2 * clearance;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end());
        const int index = open_.back().index;
        open_.pop_back();
        // A cheaper way to a cell is pushed as a second entry rather than changing the first, so
        // the dearer entry turns up here later and is dropped.
        if (closed_[static_cast<std::size_t>(index)]) continue;
        closed_[static_cast<std::size_t>(index)] = true;
        const CellPos p = at(index);
        if (isGoal(p)) {
            for (int i = index; i >= 0; i = from_[static_cast<std::size_t>(i)]) path_.push_back(at(i));
            std::reverse(path_.begin(), path_.end());
            return path_;
        }
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if (!dc && !dr) continue;
                const CellPos q{p.column + dc, p.row + dr};
                if (!Inside(q)) continue;
                const std::size_t qi = Index(q);
                const float room = distance_[qi] * cell_;
                // Only neighbours are tested for room, so a dot already too close to a wall can
                // still leave, provided some cell beside it is passable.
                if (closed_[qi] || room < clearance) continue;
                const float length = (dc && dr ? kDiagonal : 1.0f) * cell_;
                // Rises from 0 at twice the clearance to 0.5 at the clearance itself. With 0.3
                // kept and 0.45 of room it is 0.25, which makes the step cost 1.5 times its
                // length. A clearance of 0 never reaches the division.
                const float tight = room < soft ? (soft - room) / soft : 0;
                const float next = cost_[static_cast<std::size_t>(index)] + length * (1 + kNearWallWeight * tight);
                if (next >= cost_[qi]) continue;
                cost_[qi] = next;
                from_[qi] = index;
                push(next + estimate(q), static_cast<int>(qi));
            }
    }
    return path_;
}

}  // namespace bot
