// The human player models in the pilot's steering: on the glass no step is faster than the
// profile's finger, no change of velocity sharper than its acceleration, and nothing that comes
// into view is acted on before its reaction delay has passed.
#include "bot/HumanProfile.h"
#include "bot/Pilot.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {
using engine::Vector2;
constexpr float kFrame = 1.0f / 60;
constexpr float kScroll = 2.0f / 60;

struct HumanProfileTest : ::testing::TestWithParam<std::string> {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    engine::EngineScope scope{engine};

    void Wall(Vector2 at, Vector2 size) {
        engine::GameObject& o = engine.scene().CreateObject("wall");
        o.tag = "background";
        o.transform().localPosition = {at, 0};
        o.AddComponent<engine::BoxCollider2D>()->size = size;
    }
    // A bar across the track at height y, open over [left, right].
    void Gate(float y, float left, float right) {
        Wall({(-4.5f + left) / 2, y}, {left + 4.5f, 0.35f});
        Wall({(right + 4.5f) / 2, y}, {4.5f - right, 0.35f});
    }
    bot::BotSettings Settings() const {
        bot::BotSettings s;
        s.human = *bot::FindProfile(GetParam());
        return s;
    }
    struct Flight {
        std::vector<Vector2> glass;  // the dot on the screen, after each frame
        std::vector<float> eyes;     // of each frame: the highest point in the view within the profile's look-ahead
    };
    Flight Fly(const bot::BotSettings& settings, int frames) {
        bot::Pilot pilot(settings);
        bot::View view;
        view.dot = {0, -3};
        view.cameraStep = kScroll;
        Flight f;
        f.glass.push_back(view.dot);
        for (int i = 0; i < frames; ++i) {
            float eyes = view.cameraHeight + view.halfHeight;
            if (settings.human.lookAhead > 0) eyes = std::min(eyes, view.dot.y + settings.human.lookAhead);
            f.eyes.push_back(eyes);
            view.dot = pilot.Steer(engine.Get<engine::PhysicsWorld>(), view);
            view.cameraHeight += view.cameraStep;
            f.glass.push_back(view.dot - Vector2{0, view.cameraHeight});
        }
        return f;
    }
};

TEST_P(HumanProfileTest, TheFingerKeepsToItsSpeedAndAcceleration) {
    // Gates that make the dot cross the track both ways, so that it speeds up, turns and stops.
    Gate(2.0f, 2.0f, 3.8f);
    Gate(6.0f, -3.8f, -2.0f);
    Gate(10.0f, 1.0f, 2.6f);
    const bot::BotSettings settings = Settings();
    const Flight f = Fly(settings, 420);
    float fastest = 0, sharpest = 0;
    for (std::size_t i = 1; i < f.glass.size(); ++i) {
        const Vector2 velocity = (f.glass[i] - f.glass[i - 1]) / kFrame;
        fastest = std::max(fastest, glm::length(velocity));
        if (i >= 2) {
            const Vector2 before = (f.glass[i - 1] - f.glass[i - 2]) / kFrame;
            sharpest = std::max(sharpest, glm::length(velocity - before) / kFrame);
        }
    }
    EXPECT_LE(fastest, settings.human.fingerSpeed * 1.001f);
    EXPECT_LE(sharpest, settings.human.fingerAcceleration * 1.01f);
    // And the limits are what holds it back, not a finger that never moves.
    EXPECT_GT(fastest, 0.8f * settings.human.fingerSpeed);
    EXPECT_GT(f.glass.back().y + 420 * kScroll, 8.0f) << "did not climb past the second gate";
}

TEST_P(HumanProfileTest, NothingIsActedOnBeforeTheReactionDelay) {
    // The same flight with and without a wall across the dot's way up: they must agree until the
    // wall has been in the player's eyes for a whole reaction, and part once it has.
    const bot::BotSettings settings = Settings();
    const Flight open = Fly(settings, 480);
    const float wallAt = 12.0f;
    Gate(wallAt, 2.5f, 4.0f);
    const Flight walled = Fly(settings, 480);
    std::size_t seenAt = 0;  // the first frame any of the wall is within the eyes' reach
    while (seenAt < open.eyes.size() && open.eyes[seenAt] < wallAt - 0.175f) ++seenAt;
    std::size_t partedAt = 1;
    while (partedAt < open.glass.size() && glm::length(open.glass[partedAt] - walled.glass[partedAt]) < 1e-5f) ++partedAt;
    ASSERT_GT(seenAt, 0u) << "the wall was in view from the start";
    ASSERT_LT(partedAt, open.glass.size()) << "the wall changed nothing";
    const float reaction = static_cast<float>(partedAt - seenAt) * kFrame;
    EXPECT_GE(reaction + kFrame / 2, settings.human.reactionSeconds) << "reacted after " << reaction << " s";
}

INSTANTIATE_TEST_SUITE_P(Profiles, HumanProfileTest, ::testing::Values("novice", "casual", "expert"),
                         [](const auto& info) { return info.param; });

TEST(HumanProfiles, AreNamedWeakestFirstAndPerfectHasNoLimits) {
    EXPECT_EQ(bot::ProfileNames(), (std::vector<std::string>{"novice", "casual", "expert", "perfect"}));
    EXPECT_FALSE(bot::FindProfile("perfect")->human());
    EXPECT_FALSE(bot::FindProfile("pro").has_value());
    float reaction = 1, speed = 0;
    for (const char* name : {"novice", "casual", "expert"}) {
        const bot::HumanProfile p = *bot::FindProfile(name);
        EXPECT_LT(p.reactionSeconds, reaction) << name;
        EXPECT_GT(p.fingerSpeed, speed) << name;
        reaction = p.reactionSeconds;
        speed = p.fingerSpeed;
    }
}

}  // namespace
