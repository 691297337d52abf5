#pragma once
// A* over the cells the bot has seen, eight neighbours a cell, keeping the dot's clearance from
// every wall and preferring the middle of a passage.
#include "bot/TrackView.h"

#include <functional>
#include <vector>

namespace bot {

struct CellPos {
    int column = 0;
    int row = 0;
    bool operator==(const CellPos&) const = default;
};

class PathPlanner {
public:
    // Distances to the nearest wall over the rows [rowLow, rowHigh) of `view`, in cells.
    void Prepare(const TrackView& view, int rowLow, int rowHigh);

    // Cells no nearer a wall than `clearance` (world units) are passable; the start always is.
    // Returns the cells from `start` to the first cell that `isGoal` accepts, or nothing; the list
    // holds until the next search. `estimate` is a lower bound of the remaining cost from a cell,
    // in world units.
    const std::vector<CellPos>& Find(CellPos start, float clearance, const std::function<bool(CellPos)>& isGoal,
                                     const std::function<float(CellPos)>& estimate);

    // Distance from the cell to the nearest wall, world units (0 outside the prepared rows).
    float Clearance(CellPos cell) const;
    int rowLow() const { return rowLow_; }
    int rowHigh() const { return rowHigh_; }

private:
    bool Inside(CellPos p) const {
        return p.column >= 0 && p.column < columns_ && p.row >= rowLow_ && p.row < rowHigh_;
    }
    std::size_t Index(CellPos p) const {
        return static_cast<std::size_t>(p.row - rowLow_) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(p.column);
    }

    std::vector<float> distance_;  // cells to the nearest wall
    std::vector<float> padded_;    // the same with a border, while it is worked out
    // A search's working lists, kept from one search to the next so that searching does not allocate.
    struct Open {
        float priority;
        int index;
        bool operator<(const Open& o) const { return priority > o.priority; }
    };
    std::vector<float> cost_;
    std::vector<int> from_;
    std::vector<bool> closed_;
    std::vector<Open> open_;  // a heap
    std::vector<CellPos> path_;
    int rowLow_ = 0, rowHigh_ = 0, columns_ = 0;
    float cell_ = 1;
};

}  // namespace bot
