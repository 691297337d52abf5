// The track block templates: every block, and every pair stacked on each other, lets the dot pass
// from the bottom edge to the top edge without touching a wall, and the places where runs put the
// dot and the crystal points are open. Proved with the engine's physics point query.
#include "engine/data/Resources.h"
#include "engine/scene/Template.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "game/core/ContentCounts.h"
#include "game/core/LevelBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>
#include <string>
#include <vector>

namespace {
using engine::Vector2;

constexpr float kDotRadius = 0.3f;
constexpr float kRoomToReact = 0.8f;
constexpr float kStep = 0.1f;
constexpr float kHalfWidth = 4.5f;
constexpr float kBlockHeight = 10.0f;
constexpr float kOpeningHalfWidth = 1.5f;
// Each block's grid reaches one unit past its edges, so a wall's reach across a seam is seen.
constexpr float kGridReach = 6.0f;
constexpr int kColumns = static_cast<int>(2 * kHalfWidth / kStep + 0.5f) + 1;
constexpr int kRows = static_cast<int>(2 * kGridReach / kStep + 0.5f) + 1;
constexpr int kRowsPerBlock = static_cast<int>(kBlockHeight / kStep + 0.5f);

std::string BlockPath(int n) { return "LevelPrefabs/level_block_" + std::to_string(n); }

int TemplateCount() {
    int n = 0;
    while (engine::Template{BlockPath(n)}.Exists()) ++n;
    return n;
}

bool IsWall(Vector2 p) {
    const engine::Collider2D* c = engine::Physics2D::OverlapPoint(p);
    return c && c->gameObject().tag == "background";
}

// No wall within `radius` of `p`: the centre and two rings of points around it.
bool IsClear(Vector2 p, float radius) {
    if (IsWall(p)) return false;
    for (float r : {radius, radius / 2}) {
        for (int i = 0; i < 16; ++i) {
            const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 8;
            if (IsWall({p.x + r * std::cos(a), p.y + r * std::sin(a)})) return false;
        }
    }
    return true;
}

// Where the dot fits, for one block at the origin: row r is y = -kGridReach + r * kStep.
struct FreeGrid {
    std::vector<bool> free = std::vector<bool>(static_cast<std::size_t>(kColumns * kRows));
    bool at(int column, int row) const { return free[static_cast<std::size_t>(row * kColumns + column)]; }
};

float ColumnX(int column) { return -kHalfWidth + static_cast<float>(column) * kStep; }
float RowY(int row) { return -kGridReach + static_cast<float>(row) * kStep; }

// One point query per point of a fine lattice, then a cell is free when no walled lattice point
// lies within the dot's radius of it.
FreeGrid MeasureFreeGrid() {
    constexpr float kFine = 0.05f;
    constexpr int kReach = static_cast<int>(kDotRadius / kFine + 0.5f);
    constexpr int kFineColumns = static_cast<int>(2 * kHalfWidth / kFine + 0.5f) + 1 + 2 * kReach;
    constexpr int kFineRows = static_cast<int>(2 * kGridReach / kFine + 0.5f) + 1 + 2 * kReach;
    const auto fineAt = [](int column, int row) {
        return Vector2{-kHalfWidth + static_cast<float>(column - kReach) * kFine,
                       -kGridReach + static_cast<float>(row - kReach) * kFine};
    };
    std::vector<bool> walled(static_cast<std::size_t>(kFineColumns * kFineRows));
    for (int row = 0; row < kFineRows; ++row)
        for (int column = 0; column < kFineColumns; ++column)
            walled[static_cast<std::size_t>(row * kFineColumns + column)] = IsWall(fineAt(column, row));

    FreeGrid grid;
    constexpr int kRatio = static_cast<int>(kStep / kFine + 0.5f);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int fc = column * kRatio + kReach, fr = row * kRatio + kReach;
            bool free = true;
            for (int dr = -kReach; dr <= kReach && free; ++dr)
                for (int dc = -kReach; dc <= kReach && free; ++dc)
                    if (dr * dr + dc * dc <= kReach * kReach)
                        free = !walled[static_cast<std::size_t>((fr + dr) * kFineColumns + fc + dc)];
            grid.free[static_cast<std::size_t>(row * kColumns + column)] = free;
        }
    }
    return grid;
}

struct Block {
    bool isStartBlock = false;
    int crystalPoints = 0;
    FreeGrid grid;
    std::vector<Vector2> crystals;
    bool wallsInside = true;
};

// Each block loaded alone into its own scene and measured once.
std::vector<Block> MeasureBlocks() {
    std::vector<Block> blocks;
    for (int n = 0, count = TemplateCount(); n < count; ++n) {
        engine::HeadlessPlatform platform;
        engine::Engine engine{platform};
        engine::EngineScope scope{engine};
        engine::GameObject& copy = engine.scene().Instantiate(engine::Template{BlockPath(n)});
        Block block;
        const LevelBlock* level = copy.GetComponent<LevelBlock>();
        if (!level) {
            ADD_FAILURE() << BlockPath(n) << " has no LevelBlock";
            blocks.push_back(block);
            continue;
        }
        block.isStartBlock = level->isStartBlock;
        block.crystalPoints = static_cast<int>(level->listSpawnsCristals.size());
        for (const auto& point : level->listSpawnsCristals) {
            const engine::Vector3 at = point->position();
            block.crystals.push_back({at.x, at.y});
        }
        block.grid = MeasureFreeGrid();
        // Nothing of a wall beyond the track's sides.
        for (float y = -5; y <= 5; y += 0.25f)
            for (float x : {-kHalfWidth - 0.05f, kHalfWidth + 0.05f}) block.wallsInside &= !IsWall({x, y});
        blocks.push_back(std::move(block));
    }
    return blocks;
}

const std::vector<Block>& Blocks() {
    static const std::vector<Block> blocks = MeasureBlocks();
    return blocks;
}

// A column of blocks stacked 10 units apart from the origin up; a cell is free when it is free
// in every block whose grid reaches it (the walls of the stack are the walls of its blocks).
class Stack {
public:
    explicit Stack(std::vector<const Block*> blocks) : blocks_(std::move(blocks)) {}

    int rows() const { return static_cast<int>(blocks_.size()) * kRowsPerBlock + 1; }
    // Stack row 0 is y = -5, the bottom edge of the lowest block.
    bool Free(int column, int row) const {
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            const int local = row - static_cast<int>(b) * kRowsPerBlock + (kRows - 1 - kRowsPerBlock) / 2;
            if (local >= 0 && local < kRows && !blocks_[b]->grid.at(column, local)) return false;
        }
        return true;
    }

    // True when a free path joins the bottom opening to the top opening.
    bool Passable() const {
        std::vector<bool> seen(static_cast<std::size_t>(kColumns * rows()));
        std::deque<std::pair<int, int>> open;
        for (int column = 0; column < kColumns; ++column) {
            if (std::abs(ColumnX(column)) > kOpeningHalfWidth || !Free(column, 0)) continue;
            seen[static_cast<std::size_t>(column)] = true;
            open.emplace_back(column, 0);
        }
        while (!open.empty()) {
            const auto [column, row] = open.front();
            open.pop_front();
            if (row == rows() - 1 && std::abs(ColumnX(column)) <= kOpeningHalfWidth) return true;
            for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int c = column + dc, r = row + dr;
                if (c < 0 || c >= kColumns || r < 0 || r >= rows()) continue;
                const auto cell = static_cast<std::size_t>(r * kColumns + c);
                if (seen[cell] || !Free(c, r)) continue;
                seen[cell] = true;
                open.emplace_back(c, r);
            }
        }
        return false;
    }

private:
    std::vector<const Block*> blocks_;
};

TEST(TrackBlocks, EnoughBaseAndUnlockableTemplatesWithOneStartBlock) {
    const auto& blocks = Blocks();
    ASSERT_GE(blocks.size(), static_cast<std::size_t>(content::kBaseBlocks + 12));
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        EXPECT_EQ(blocks[n].isStartBlock, n == 0) << BlockPath(static_cast<int>(n));
        EXPECT_GE(blocks[n].crystalPoints, 1) << BlockPath(static_cast<int>(n));
        EXPECT_LE(blocks[n].crystalPoints, 3) << BlockPath(static_cast<int>(n));
        EXPECT_TRUE(blocks[n].wallsInside) << BlockPath(static_cast<int>(n));
    }
}

TEST(TrackBlocks, EveryUnlockableBlockHasAPicture) {
    for (std::size_t n = content::kBaseBlocks; n < Blocks().size(); ++n)
        EXPECT_TRUE(engine::Resources::Exists("Art/blocks/block_" + std::to_string(n), ".svg")) << n;
}

TEST(TrackBlocks, EachBlockAndEveryStackedPairIsPassable) {
    const auto& blocks = Blocks();
    for (std::size_t a = 0; a < blocks.size(); ++a) {
        EXPECT_TRUE(Stack({&blocks[a]}).Passable()) << BlockPath(static_cast<int>(a));
        for (std::size_t b = 0; b < blocks.size(); ++b)
            EXPECT_TRUE(Stack({&blocks[a], &blocks[b]}).Passable())
                << BlockPath(static_cast<int>(b)) << " on " << BlockPath(static_cast<int>(a));
    }
}

TEST(TrackBlocks, PlacesWhereRunsPutTheDotAreOpen) {
    for (int n = 0, count = TemplateCount(); n < count; ++n) {
        engine::HeadlessPlatform platform;
        engine::Engine engine{platform};
        engine::EngineScope scope{engine};
        engine.scene().Instantiate(engine::Template{BlockPath(n)});
        EXPECT_TRUE(IsClear({0, -5}, kRoomToReact)) << BlockPath(n) << ": a continued run at the bottom";
        EXPECT_TRUE(IsClear({0, 4.3f}, kRoomToReact)) << BlockPath(n) << ": a continued run at the top";
        if (n == 0) {
            EXPECT_TRUE(IsClear({0, -1}, kRoomToReact)) << "a new run";
        }
        for (const Vector2 crystal : Blocks()[static_cast<std::size_t>(n)].crystals)
            EXPECT_TRUE(IsClear(crystal, kDotRadius)) << BlockPath(n) << ": crystal point " << crystal.x << ", " << crystal.y;
    }
}

// A grid that found every cell free would pass every block: the search must see walls.
TEST(TrackBlocks, TheSearchSeesAClosedGate) {
    Block closed;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            closed.grid.free[static_cast<std::size_t>(row * kColumns + column)] = std::abs(RowY(row)) > 0.2f;
    EXPECT_FALSE(Stack({&closed}).Passable());
    EXPECT_FALSE(Stack({&Blocks()[1], &closed}).Passable());
    int walls = 0;
    for (bool f : Blocks()[1].grid.free) walls += f ? 0 : 1;
    EXPECT_GT(walls, 0);
}

}  // namespace
