// A track block puts its one crystal on a point drawn at random each time it is placed: the same
// crystal while it is not collected, made once when the block is loaded.
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "game/core/GeneratorLevel.h"
#include "game/core/LevelBlock.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A block with `points` crystal points beside a track generator that hands out the real crystal.
struct BlockFixture : ::testing::Test {
    // The order matters: the engine is built on the platform and the scope on the engine, and they
    // are taken down in reverse. `block` is a plain pointer to a component that belongs to its
    // scene object.
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::EngineScope scope{engine};
    LevelBlock* block = nullptr;

    void Make(int points) {
        engine.scene().CreateObject("Generator").AddComponent<GeneratorLevel>()->CristalInstantiate = {"Cristal"};
        engine::GameObject& root = engine.scene().CreateObject("Block");
        block = root.AddComponent<LevelBlock>();
        for (int i = 0; i < points; ++i) {
            engine::GameObject& point = engine.scene().CreateObject("Point_" + std::to_string(i), &root);
            // Three points stand at x -1, 0 and 1, all 2 above the block's origin. Their order in
            // the block's list is that of `i`, which the tests use to tell them apart.
            point.transform().localPosition = {static_cast<float>(i) - 1, 2, 0};
            block->listSpawnsCristals.emplace_back(&point.transform());
        }
    }
    // Crystals hanging on the block's points.
    int Count() {
        // Looks at the children of each root's children and goes by the tag, not by the block's
        // own list, so a crystal that has dropped out of the list but still hangs on a point is
        // counted.
        int n = 0;
        for (engine::GameObject* root : engine.scene().roots())
            for (engine::GameObject* point : root->children())
                for (engine::GameObject* child : point->children()) n += child->tag == "cristal" ? 1 : 0;
        return n;
    }
};

TEST_F(BlockFixture, ThreePointsShareThreeThousandPlacementsEvenly) {
    Make(3);
    std::array<int, 3> onPoint{};
    for (int placement = 0; placement < 3000; ++placement) {
        // The heights run through 0 to 60, so the same block is placed again and again as it would
        // be along a track.
        block->SetPosBlock(static_cast<float>(placement % 7) * 10);
        engine.Frame();  // throws the last crystal away
        ASSERT_EQ(block->listCristals.size(), 1u);
        ASSERT_EQ(Count(), 1) << "never two crystals at once";
        engine::GameObject* parent = block->listCristals[0]->parent();
        // Compares the crystal's parent with each point, so a placement adds one to the point that
        // was drawn.
        for (std::size_t i = 0; i < onPoint.size(); ++i)
            onPoint[i] += parent == &block->listSpawnsCristals[i]->gameObject() ? 1 : 0;
    }
    // An even draw gives each point about 1000 of the 3000 placements, with a standard deviation
    // of about 26. The margin of 150 is almost six times that, so chance alone hardly ever fails
    // the test.
    for (int count : onPoint) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

TEST_F(BlockFixture, TheCristalStandsOnItsPointInFrontOfTheBlock) {
    Make(2);
    block->SetPosBlock(30);
    EXPECT_FLOAT_EQ(block->GetPosBlock(), 30);
    EXPECT_EQ(block->transform().position(), engine::Vector3(0, 30, 0));
    const engine::GameObject& cristal = *block->listCristals.at(0);
    const engine::Vector3 point = cristal.parent()->transform().position();
    EXPECT_EQ(cristal.transform().localPosition, engine::Vector3(0, 0, 0));
    EXPECT_EQ(cristal.transform().position(), point);
    // The block's 30 plus the point's own 2. The z of -1 comes from the placement: the point was
    // made at 0 and the block itself stands at 0.
    EXPECT_FLOAT_EQ(point.y, 32);
    EXPECT_FLOAT_EQ(point.z, -1);
}

TEST_F(BlockFixture, ABlockWithoutPointsCarriesNoCristal) {
    // With no points there is nothing to draw from, and placing the block must still move it.
    Make(0);
    block->SetPosBlock(10);
    engine.Frame();
    EXPECT_TRUE(block->listCristals.empty());
    EXPECT_FLOAT_EQ(block->GetPosBlock(), 10);
}

TEST_F(BlockFixture, ACollectedCristalIsReplacedAtTheNextPlacement) {
    Make(1);
    block->SetPosBlock(0);
    // Stands in for collecting the crystal. The frame after it carries out the removal, so the
    // next placement finds the crystal gone.
    engine.scene().Destroy(*block->listCristals.at(0));
    engine.Frame();
    block->SetPosBlock(10);
    engine.Frame();
    ASSERT_EQ(block->listCristals.size(), 1u);
    // The list's size alone would not do, since an entry whose crystal has been destroyed still
    // counts; the entry itself must refer to a living object.
    EXPECT_TRUE(block->listCristals[0]);
    EXPECT_EQ(Count(), 1);
}

// Collecting hides the block's own crystal; the next placement shows that same object again, so
// a run builds no crystal while it plays. Objects a block did not make are left to be destroyed.
TEST_F(BlockFixture, ACollectedCristalIsHiddenAndShownAgainAtTheNextPlacement) {
    Make(2);
    block->SetPosBlock(0);
    engine.Frame();
    engine::GameObject& cristal = *block->listCristals.at(0);
    const engine::Vector3 was = cristal.transform().position();
    ASSERT_TRUE(LevelBlock::KeepCollected(cristal));
    EXPECT_FALSE(cristal.activeInHierarchy());
    EXPECT_EQ(engine::Physics2D::OverlapPoint({was.x, was.y}), nullptr) << "a collected crystal is out of the queries";
    const std::size_t objects = engine.scene().objectCount();

    block->SetPosBlock(10);
    engine.Frame();
    ASSERT_EQ(block->listCristals.size(), 1u);
    EXPECT_EQ(block->listCristals[0].get(), &cristal);
    EXPECT_TRUE(cristal.activeInHierarchy());
    EXPECT_EQ(engine.scene().objectCount(), objects) << "nothing built from the template";
    const engine::Vector3 at = cristal.transform().position();
    const engine::Collider2D* hit = engine::Physics2D::OverlapPoint({at.x, at.y});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), &cristal);

    engine::GameObject& planted = engine.scene().CreateObject("Planted", cristal.parent());
    EXPECT_FALSE(LevelBlock::KeepCollected(planted));
    EXPECT_TRUE(planted.activeSelf());
}

TEST_F(BlockFixture, AnUncollectedCristalIsMovedAndStandsAsANewOneWould) {
    Make(3);
    // Points turned and scaled differently, so a crystal carried over keeps nothing of the last one.
    for (int i = 0; i < 3; ++i) {
        engine::Transform& point = *block->listSpawnsCristals[static_cast<std::size_t>(i)];
        // The points get widths of 1, 2 and 3 and turns of 0, 25 and 50 degrees, so a scale or
        // angle kept from the previous point shows up.
        point.localScale = {1.0f + static_cast<float>(i), 0.5f, 1};
        point.localEulerAngles = {0, 0, 25.0f * static_cast<float>(i)};
    }
    block->SetPosBlock(0);
    // The address identifies the object: a new crystal in the same place would look alike but fail
    // the comparison.
    const engine::GameObject* first = block->listCristals.at(0).get();
    for (int placement = 1; placement < 12; ++placement) {
        block->SetPosBlock(static_cast<float>(placement) * 10);
        engine.Frame();
        ASSERT_EQ(block->listCristals.size(), 1u);
        engine::GameObject& moved = *block->listCristals[0];
        EXPECT_EQ(&moved, first) << "placement " << placement << " made a new crystal";
        // Builds the reference: a new crystal hung on the same point and set to its origin. The
        // moved one must match it in scale, angles and position.
        engine::GameObject& fresh = engine.scene().Instantiate({"Cristal"}, {0, 0, 0}, {0, 0, 0});
        fresh.SetParent(moved.parent());
        fresh.transform().localPosition = {0, 0, 0};
        EXPECT_EQ(moved.transform().localScale, fresh.transform().localScale) << "placement " << placement;
        EXPECT_EQ(moved.transform().localEulerAngles, fresh.transform().localEulerAngles) << "placement " << placement;
        EXPECT_EQ(moved.transform().position(), fresh.transform().position()) << "placement " << placement;
        // The reference has to be gone before the next placement, so that each round starts with
        // the block's own crystal alone.
        engine.scene().Destroy(fresh);
        engine.Frame();
    }
}

// A wall behind the points, listed after them: brought back with its block, it would lie over a
// crystal that only came back with it.
TEST_F(BlockFixture, AMovedCristalLiesAboveItsBlocksWalls) {
    Make(1);
    engine::GameObject& wall = engine.scene().CreateObject("Wall", &block->gameObject());
    // At 20 by 20 around the block's origin the wall covers the point at (-1, 2), so wall and
    // crystal both lie under the tested spot and the query has to choose.
    wall.AddComponent<engine::BoxCollider2D>()->size = {20, 20};
    wall.tag = "background";
    block->SetPosBlock(0);
    for (int placement = 1; placement <= 2; ++placement) {
        // Switching the block off and on brings both colliders back, the wall after the crystal's
        // point. The placement that follows must put the crystal on top again.
        block->gameObject().SetActive(false);  // off the track and back, as the generator does
        block->gameObject().SetActive(true);
        block->SetPosBlock(static_cast<float>(placement) * 10);
        const engine::Vector3 at = block->listCristals.at(0)->transform().position();
        const engine::Collider2D* hit = engine::Physics2D::OverlapPoint({at.x, at.y});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject().tag, "cristal") << "placement " << placement;
    }
}

TEST_F(BlockFixture, APreparedBlockPlacesTheCristalItMadeAtLoad) {
    Make(2);
    // The block is switched off first, so the crystal is made under an inactive parent, as for a
    // block waiting in the pool.
    block->gameObject().SetActive(false);  // loaded into the generator's idle pool
    block->PrepareCristal();
    ASSERT_EQ(block->listCristals.size(), 1u);
    const engine::GameObject* prepared = block->listCristals[0].get();
    EXPECT_FALSE(prepared->activeInHierarchy()) << "hidden with its block";
    block->PrepareCristal();
    EXPECT_EQ(block->listCristals.size(), 1u) << "made once";
    // Taken before the block is placed. An equal count afterwards rules out an extra object, and
    // the pointer check rules out one crystal being swapped for another.
    const std::size_t objects = engine.scene().objectCount();
    block->gameObject().SetActive(true);
    block->SetPosBlock(10);
    engine.Frame();
    EXPECT_EQ(engine.scene().objectCount(), objects);
    ASSERT_EQ(block->listCristals.size(), 1u);
    EXPECT_EQ(block->listCristals[0].get(), prepared);
    EXPECT_TRUE(prepared->activeInHierarchy());
    EXPECT_EQ(Count(), 1);
}

}  // namespace
