// The start block as play meets it and as the waiting screen shows it: its colliders are exactly
// the walls a run starts between, and its side walls are drawn on down to the bottom of the view
// by a floor that nothing in play can touch.
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kViewHalfHeight = 8.0f;  // the game camera's orthographic size; a new run waits with it at 0
constexpr float kBlockTop = 5.0f;

std::string PathOf(const engine::GameObject& object, const engine::GameObject& root) {
    if (&object == &root || !object.parent()) return object.name;
    return PathOf(*object.parent(), root) + "/" + object.name;
}

struct StartBlock : ::testing::Test {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::EngineScope scope{engine};
    engine::GameObject& block = engine.scene().Instantiate(engine::Template{"LevelPrefabs/level_block_0"});

    template <class T>
    std::vector<T*> All() {
        std::vector<T*> found;
        block.GetComponentsInChildren(found, true);
        return found;
    }
};

TEST_F(StartBlock, CollidersAreTheWallsARunStartsBetween) {
    struct Wall {
        const char* path;
        float x, y, angle, width, height;
    };
    // The two full-height sides and the two deflectors high in the corners, as play has always met them.
    const Wall expected[] = {
        {"level_block_0/Walls/Side_0", -4.3f, 0.0f, 0.0f, 0.4f, 10.0f},
        {"level_block_0/Walls/Side_1", 4.3f, 0.0f, 0.0f, 0.4f, 10.0f},
        {"level_block_0/Walls/Wall_0", -3.3482f, 2.6736f, 20.0f, 1.6f, 0.35f},
        {"level_block_0/Walls/Wall_1", 3.3482f, 2.6736f, -20.0f, 1.6f, 0.35f},
    };
    const auto colliders = All<engine::Collider2D>();
    ASSERT_EQ(colliders.size(), std::size(expected));
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const engine::GameObject& wall = colliders[i]->gameObject();
        const Wall& want = expected[i];
        SCOPED_TRACE(want.path);
        EXPECT_EQ(PathOf(wall, block), want.path);
        EXPECT_EQ(wall.tag, "background");
        EXPECT_TRUE(wall.activeInHierarchy());
        const auto* box = dynamic_cast<const engine::BoxCollider2D*>(colliders[i]);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->offset, (engine::Vector2{0, 0}));
        EXPECT_NEAR(box->size.x, want.width, 1e-4f);
        EXPECT_NEAR(box->size.y, want.height, 1e-4f);
        EXPECT_NEAR(wall.transform().position().x, want.x, 1e-4f);
        EXPECT_NEAR(wall.transform().position().y, want.y, 1e-4f);
        EXPECT_NEAR(wall.transform().worldAngleZ(), want.angle, 1e-3f);
        EXPECT_EQ(wall.transform().lossyScale(), (engine::Vector3{1, 1, 1}));
    }
}

TEST_F(StartBlock, TheSideWallsAreDrawnDownToTheBottomOfTheWaitingView) {
    // Per side, the heights covered by sprites lying over the wall's column.
    for (const float side : {-4.3f, 4.3f}) {
        SCOPED_TRACE(side);
        std::vector<std::pair<float, float>> spans;
        for (const engine::SpriteRenderer* sprite : All<engine::SpriteRenderer>()) {
            const engine::Vector3 at = sprite->transform().position();
            if (sprite->transform().worldAngleZ() != 0.0f || std::abs(at.x - side) > 0.01f) continue;
            spans.emplace_back(at.y - sprite->size.y / 2, at.y + sprite->size.y / 2);
        }
        std::sort(spans.begin(), spans.end());
        float reached = -kViewHalfHeight;
        for (const auto& [bottom, top] : spans)
            if (bottom <= reached + 1e-4f) reached = std::max(reached, top);
        EXPECT_FALSE(spans.empty());
        EXPECT_LE(spans.empty() ? 0.0f : spans.front().first, -kViewHalfHeight);
        EXPECT_GE(reached, kBlockTop) << "a gap in the wall between the bottom of the view and the block's top";
    }
}

TEST_F(StartBlock, TheFloorIsPictureOnly) {
    const engine::GameObject* floor = block.Find("Floor");
    ASSERT_NE(floor, nullptr);
    std::vector<engine::SpriteRenderer*> pictures;
    floor->GetComponentsInChildren(pictures, true);
    EXPECT_EQ(pictures.size(), 2u);
    for (const engine::SpriteRenderer* picture : pictures) {
        EXPECT_NE(picture->gameObject().tag, "background") << picture->gameObject().name;
        EXPECT_EQ(picture->gameObject().GetComponent<engine::Collider2D>(), nullptr) << picture->gameObject().name;
    }
}

}  // namespace
