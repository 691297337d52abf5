// The sprites and particle systems that drawing reads, kept by the components as they are enabled,
// disabled and destroyed, against a walk of the whole game scene at each turn of a run.
#include "tests/game/core_fixture.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using core_test::CoreGame;
using engine::Component;

// What a walk of the scene finds to draw, in the order it finds it.
std::vector<const Component*> Scanned(const engine::Scene& scene) {
    std::vector<const Component*> found;
    scene.ForEachComponent([&](Component& c) {
        if (!c.isActiveAndEnabled()) return;
        if (dynamic_cast<const engine::SpriteRenderer*>(&c) || dynamic_cast<const engine::ParticleSystem*>(&c))
            found.push_back(&c);
    });
    return found;
}

std::vector<const Component*> Listed(engine::Engine& engine) {
    std::vector<const Component*> listed;
    for (const auto& entry : engine.Get<engine::WorldDrawables>().InSceneOrder()) listed.push_back(entry.component);
    return listed;
}
}  // namespace

TEST(WorldDrawables, MatchTheWalkOfTheGameSceneThroughARun) {
    CoreGame game;
    auto expectSame = [&](const std::string& when) {
        const auto scanned = Scanned(game.engine.scene());
        EXPECT_FALSE(scanned.empty()) << when;
        EXPECT_EQ(Listed(game.engine), scanned) << when;
    };
    game.Launch();
    expectSame("after launch");
    game.PressDot();
    game.Frames(200);  // blocks are placed on the track and returned to the pool
    expectSame("in play");
    game.RemoveWalls();
    game.Frames(1);
    expectSame("walls switched off");
    game.MoveTo(game.dot()->GetPosUser() + engine::Vector3(0, 2, 0));
    game.Frames(30);
    ASSERT_EQ(game.dot(), nullptr) << "the finger jumped ahead: the run ends and the dot is destroyed";
    expectSame("after the dot was destroyed");
    game.core().GameOver();
    game.Frames(600);
    expectSame("after the game-over screens");
}
