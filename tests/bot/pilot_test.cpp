// The pilot on small fixture tracks: it sees walls and crystals only by point queries, goes
// through a gap with its clearance, takes a crystal on the way, and keeps its finger's pace.
#include "bot/Pilot.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <string>

namespace {
using engine::Vector2;

struct PilotTest : ::testing::Test {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::EngineScope scope{engine};  // the fixture builds and asks from outside the frame loop
    bot::BotSettings settings;

    engine::GameObject& Wall(Vector2 at, Vector2 size) {
        engine::GameObject& o = engine.scene().CreateObject("wall");
        o.tag = "background";
        o.transform().localPosition = {at, 0};
        o.AddComponent<engine::BoxCollider2D>()->size = size;
        return o;
    }
    // A bar across the track at height y, open over [left, right].
    void Gate(float y, float left, float right) {
        Wall({(-4.5f + left) / 2, y}, {left + 4.5f, 0.35f});
        Wall({(right + 4.5f) / 2, y}, {4.5f - right, 0.35f});
    }
    void Cristal(Vector2 at) {
        engine::GameObject& o = engine.scene().CreateObject("cristal");
        o.tag = "cristal";
        o.transform().localPosition = {at, 0};
        o.AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
    }
    // Flies the dot along the pilot's finger under a view rising at the track's base speed;
    // returns the points it went through.
    std::vector<Vector2> Fly(bot::Pilot& pilot, Vector2 from, int frames, bool intoWall = false) {
        std::vector<Vector2> trace{from};
        bot::View view;
        view.dot = from;
        view.cameraStep = 2.0f / 60;
        for (int i = 0; i < frames; ++i) {
            view.cameraHeight += view.cameraStep;
            auto& world = engine.Get<engine::PhysicsWorld>();
            view.dot = intoWall ? pilot.SteerIntoWall(world, view) : pilot.Steer(world, view);
            trace.push_back(view.dot);
        }
        return trace;
    }
    // How near the trace came to a wall: the widest probe ring around each point that touches none.
    float NearestWall(const std::vector<Vector2>& trace) {
        auto& world = engine.Get<engine::PhysicsWorld>();
        float nearest = 1;
        for (const Vector2 p : trace)
            for (float r = 0.02f; r < nearest; r += 0.02f)
                for (int k = 0; k < 16; ++k) {
                    const float a = static_cast<float>(k) * 0.3927f;
                    const auto* hit = world.OverlapPoint(p + r * Vector2(std::cos(a), std::sin(a)), -1);
                    if (hit && hit->gameObject().tag == "background") nearest = std::min(nearest, r);
                }
        return nearest;
    }
};

TEST_F(PilotTest, PassesAGapKeepingItsClearanceAndPace) {
    // Two gates with their openings on opposite sides: the dot has to cross the track between them.
    Gate(1.0f, 2.0f, 3.6f);
    Gate(4.0f, -3.6f, -2.0f);
    bot::Pilot pilot(settings);
    const std::vector<Vector2> trace = Fly(pilot, {0, -3}, 180);
    EXPECT_GT(trace.back().y, 4.5f) << "did not get through both gates";
    EXPECT_GE(NearestWall(trace), settings.clearance - settings.cellSize);
    for (std::size_t i = 1; i < trace.size(); ++i) {
        EXPECT_LE(glm::length(trace[i] - trace[i - 1]), settings.fingerSpeed / 60 + 1e-4f) << "step " << i;
        EXPECT_LE(trace[i].y - trace[i - 1].y, settings.maxStepUp) << "step " << i;
    }
}

TEST_F(PilotTest, AGapNarrowerThanTheDotIsNotTaken) {
    Gate(1.0f, -0.1f, 0.1f);
    bot::Pilot pilot(settings);
    const std::vector<Vector2> trace = Fly(pilot, {0, -3}, 120);
    EXPECT_LT(trace.back().y, 1.0f - 0.175f) << "went through a gap of 0.2";
}

TEST_F(PilotTest, TakesACristalWhenTheDetourIsShortOnly) {
    struct Case {
        Vector2 cristal;
        bool taken;
    } cases[] = {{{1.5f, -1.0f}, true}, {{-4.0f, 0.5f}, true}, {{3.9f, -6.0f}, false}};
    for (const Case& c : cases) {
        engine.scene().Clear();
        Cristal(c.cristal);
        bot::Pilot pilot(settings);
        const std::vector<Vector2> trace = Fly(pilot, {0, -3}, 90);
        float nearest = 100;
        for (const Vector2 p : trace) nearest = std::min(nearest, glm::length(p - c.cristal));
        EXPECT_EQ(nearest < 0.3f, c.taken) << c.cristal.x << "," << c.cristal.y << " came within " << nearest;
    }
}

TEST_F(PilotTest, SteersIntoTheNearestWallInViewAtAFingersPace) {
    // A gate high above, and a wall beside the dot: the near one is hit; with no wall in view the
    // pilot climbs as usual.
    struct Case {
        bool sideWall;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        engine.scene().Clear();
        Gate(12.0f, -1.0f, 1.0f);
        if (c.sideWall) Wall({2.5f, -3.0f}, {0.35f, 1.0f});
        bot::Pilot pilot(settings);
        const std::vector<Vector2> trace = Fly(pilot, {0, -3}, 60, true);
        for (std::size_t i = 1; i < trace.size(); ++i)
            ASSERT_LE(glm::length(trace[i] - trace[i - 1]), settings.fingerSpeed / 60 + 1e-4f) << "step " << i;
        if (c.sideWall) {
            EXPECT_LT(NearestWall(trace), 0.05f) << "never touched the wall beside it";
        } else {
            EXPECT_GT(trace.back().y, -1.0f) << "did not climb with no wall in view";
            EXPECT_GE(NearestWall(trace), settings.clearance - settings.cellSize);
        }
    }
}

}  // namespace
