#pragma once
// What the bot has seen of the track: a grid of cells over the width of the view, each row filled
// by point queries once it has come into the visible area. Walls do not move while in view, so a
// row is looked at once; crystals are looked at again before the bot goes for one.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {
class PhysicsWorld;
}

namespace bot {

enum class Cell : std::uint8_t { Free, Wall, Cristal };

class TrackView {
public:
    TrackView(float cellSize, float halfWidth);

    // Fills every row between `bottom` and `top` (world heights) not seen yet. `mask` is the
    // layer mask of the query: everything but the dot.
    void See(engine::PhysicsWorld& world, int mask, float bottom, float top);
    // A new layout of the track: nothing seen holds any more.
    void Forget();
    // Rows below this height are behind the view for good.
    void ForgetBelow(float y);
    // Asks again whether the crystal cells near `centre` still hold a crystal.
    void Recheck(engine::PhysicsWorld& world, int mask, int column, int row, int radius);

    bool Seen(int row) const { return row >= firstRow_ && row < endRow(); }
    // Unseen cells and cells beyond the sides read as walls.
    Cell At(int column, int row) const;
    int firstRow() const { return firstRow_; }
    int endRow() const { return firstRow_ + rowCount_; }
    int columns() const { return columns_; }
    float cellSize() const { return cell_; }

    int Row(float y) const;
    int Column(float x) const;
    engine::Vector2 Centre(int column, int row) const;

    std::size_t queries() const { return queries_; }

private:
    Cell Look(engine::PhysicsWorld& world, int mask, engine::Vector2 at);
    std::size_t IndexOf(int column, int row) const {
        const int slot = (head_ + row - firstRow_) % rowCapacity_;
        return static_cast<std::size_t>(slot) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }
    // Room for one more row; the rows keep their order, from slot 0 when the ring grows.
    void Reserve();

    float cell_;
    float halfWidth_;
    int columns_;
    int firstRow_ = 0;
    // The seen rows from firstRow_ up, in a ring of rowCapacity_ rows that grows only with the
    // view, so that rows coming in and going out allocate nothing.
    std::vector<Cell> ring_;
    int rowCapacity_ = 0;
    int head_ = 0;  // the slot of firstRow_
    int rowCount_ = 0;
    std::size_t queries_ = 0;
};

}  // namespace bot
