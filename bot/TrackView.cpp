/*
 * Keeps a sliding band of track rows in a ring buffer, so that cells are queried as rows come into
 * view and then answered from memory. See extends the band at either end, ForgetBelow drops rows
 * from its bottom, and Recheck refreshes crystal cells in place. IndexOf turns a world row into a
 * ring slot through head_, firstRow_ and rowCapacity_, so these must change together.
 */
#include "bot/TrackView.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace bot {

TrackView::TrackView(float cellSize, float halfWidth)
    : cell_(cellSize), halfWidth_(halfWidth), columns_(static_cast<int>(std::ceil(2 * halfWidth / cellSize))) {}

// Rounds down, not towards zero: with cells of 0.5, a height of -0.1 is in row -1, not row 0.
int TrackView::Row(float y) const { return static_cast<int>(std::floor(y / cell_)); }
int TrackView::Column(float x) const { return static_cast<int>(std::floor((x + halfWidth_) / cell_)); }

engine::Vector2 TrackView::Centre(int column, int row) const {
    return {-halfWidth_ + (static_cast<float>(column) + 0.5f) * cell_, (static_cast<float>(row) + 0.5f) * cell_};
}

Cell TrackView::At(int column, int row) const {
    if (column < 0 || column >= columns_ || !Seen(row)) return Cell::Wall;
    return ring_[IndexOf(column, row)];
}

Cell TrackView::Look(engine::PhysicsWorld& world, int mask, engine::Vector2 at) {
    ++queries_;
    const engine::Collider2D* hit = world.OverlapPoint(at, mask);
    if (!hit) return Cell::Free;
    // Anything that is not a crystal is something to keep off.
    return hit->gameObject().tag == "cristal" ? Cell::Cristal : Cell::Wall;
}

void TrackView::See(engine::PhysicsWorld& world, int mask, float bottom, float top) {
    const int low = Row(bottom);
    const int high = Row(top);  // the row holding `top` is only partly in view: left for later
    // A band that overlaps or adjoins the seen rows extends them; one that leaves a gap starts
    // afresh, since the ring can hold only consecutive rows.
    if (rowCount_ == 0 || low > endRow() || high < firstRow_) {
        rowCount_ = 0;
        head_ = 0;
        firstRow_ = low;
    }
    while (firstRow_ > low) {
        Reserve();
        // Stepping head_ back together with firstRow_ leaves the rows already seen in their slots.
        head_ = (head_ + rowCapacity_ - 1) % rowCapacity_;
        --firstRow_;
        ++rowCount_;
        for (int c = 0; c < columns_; ++c) ring_[IndexOf(c, firstRow_)] = Look(world, mask, Centre(c, firstRow_));
    }
    while (endRow() < high) {
        // Must come before IndexOf, which divides by rowCapacity_, and that is 0 until the first
        // growth.
        Reserve();
        const int row = endRow();
        ++rowCount_;
        for (int c = 0; c < columns_; ++c) ring_[IndexOf(c, row)] = Look(world, mask, Centre(c, row));
    }
}

void TrackView::Reserve() {
    if (rowCount_ < rowCapacity_) return;
    const int capacity = std::max(64, 2 * rowCapacity_);
    std::vector<Cell> grown(static_cast<std::size_t>(capacity) * static_cast<std::size_t>(columns_), Cell::Free);
    // Copies row by row in world order, as the rows may wrap round the end of the old ring; head_
    // and rowCapacity_ must keep their old values until this is done.
    for (int r = 0; r < rowCount_; ++r)
        std::copy_n(ring_.begin() + static_cast<std::ptrdiff_t>(IndexOf(0, firstRow_ + r)), columns_,
                    grown.begin() + static_cast<std::ptrdiff_t>(r) * columns_);
    ring_ = std::move(grown);
    rowCapacity_ = capacity;
    head_ = 0;
}

void TrackView::Forget() {
    rowCount_ = 0;
    head_ = 0;
}

void TrackView::ForgetBelow(float y) {
    const int row = Row(y);
    const int gone = std::clamp(row - firstRow_, 0, rowCount_);
    // The test also keeps the remainder from dividing by zero while the ring has no capacity.
    if (gone > 0) head_ = (head_ + gone) % rowCapacity_;
    rowCount_ -= gone;
    firstRow_ += gone;
}

void TrackView::Recheck(engine::PhysicsWorld& world, int mask, int column, int row, int radius) {
    for (int r = row - radius; r <= row + radius; ++r)
        for (int c = column - radius; c <= column + radius; ++c)
            if (At(c, r) == Cell::Cristal)
                ring_[IndexOf(c, r)] = Look(world, mask, Centre(c, r));
}

}  // namespace bot
