// Particle systems: emission over time and in bursts, lifetimes, simulation space, start colour,
// curves over lifetime and the fixed pool.
#include "engine/anim/ParticleSystem.h"
#include "engine/loop/Random.h"
#include "engine/data/LoadError.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
using namespace engine;

// Each test gets its own fixture object, so no scene carries over. The member order matters: the
// engine takes the platform by reference and the scope takes the engine, so each must be built
// after what it refers to and is destroyed before it.
struct ParticleTest : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    Scene& scene = engine.scene();
    GameObject& holder = scene.CreateObject("Holder");

    // Start positions and directions are random; a fixed seed gives every run the same draws, so
    // the checks on spread cannot pass one day and fail the next.
    void SetUp() override { Random::Seed(7); }

    // A still system that emits nothing by itself and keeps its particles for long: each test turns
    // on what it looks at.
    ParticleSystem& MakeSystem(GameObject* parent = nullptr) {
        // Without a parent the effect hangs under the holder, so a test can move or turn the
        // holder to place the systems it makes afterwards.
        GameObject& o = scene.CreateObject("Effect", parent ? parent : &holder);
        auto* ps = o.AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startLifetime = 100;
        ps->startSpeed = 0;
        ps->shapeRadius = 0;
        ps->looping = false;
        ps->duration = 5;
        return *ps;
    }
};

TEST_F(ParticleTest, BurstsEmitTheirCountWhenTheSystemsTimePassesThem) {
    struct Case {
        const char* name;
        bool looping;
        float duration;
        std::vector<ParticleBurst> bursts;
        double seconds;
        // Particles live for 100 s here, so the number alive equals the number emitted. For "loop:
        // two repeats" the burst of 10 fires at 0, 1 and 2 s and the single one at 0.5 and 1.5 s:
        // 30 + 2 = 32.
        int expected;
    } cases[] = {
        {"burst at 0, first frame", false, 5, {{0, 10}}, 1.0 / 60, 10},
        {"second burst not yet", false, 5, {{0, 10}, {0.5f, 5}}, 0.4, 10},
        {"second burst passed", false, 5, {{0, 10}, {0.5f, 5}}, 0.6, 15},
        {"burst at the very end", false, 1, {{1, 4}}, 1.1, 4},
        {"once: no repeat", false, 1, {{0, 10}}, 3.0, 10},
        {"loop: one repeat", true, 1, {{0, 10}}, 1.05, 20},
        {"loop: two repeats", true, 1, {{0, 10}, {0.5f, 1}}, 2.05, 32},
        {"burst after the duration never fires", true, 1, {{1.5f, 10}}, 3.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& ps = MakeSystem();
        ps.looping = c.looping;
        ps.duration = c.duration;
        ps.bursts = c.bursts;
        // The run times end slightly past the burst they look for, as with 1.1 s for a burst at 1
        // s, so the result does not hang on rounding in the summed frame times.
        engine.RunFor(c.seconds);
        EXPECT_EQ(ps.particleCount(), c.expected);
        // Removes the system before the next case, so that only one is simulated at a time.
        scene.DestroyImmediate(ps.gameObject());
    }
}

TEST_F(ParticleTest, RateEmitsAboutRateTimesTime) {
    struct Case {
        // Long frames must not lose particles: at a third of a second per frame, a rate of 30 has
        // to give ten in each frame, and six frames make 60.
        float frameDuration;
        bool looping;
        double seconds;
        // The third case runs for 3 s but does not loop, so only its duration of 1 s emits: 30
        // rather than 90.
        int expected;  // give or take one
    } cases[] = {{1.0f / 60, true, 2.0, 60}, {1.0f / 3, true, 2.0, 60}, {1.0f / 60, false, 3.0, 30},
                 {1.0f / 60, true, 0.5, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameDuration << " s frames, looping " << c.looping);
        // The platform is shared by all the cases, so each one sets its own frame length before
        // running.
        platform.SetFrameDuration(c.frameDuration);
        ParticleSystem& ps = MakeSystem();
        ps.rateOverTime = 30;
        ps.duration = 1;
        ps.looping = c.looping;
        engine.RunFor(c.seconds);
        EXPECT_NEAR(ps.particleCount(), c.expected, 1);
        scene.DestroyImmediate(ps.gameObject());
    }
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& ps = MakeSystem();
    ps.startLifetime = 0.5f;
    ps.bursts = {{0, 20}, {0.25f, 5}};
    ps.duration = 0.3f;
    // At 0.45 s both bursts have fired and neither has reached its lifetime of 0.5 s: 20 + 5 = 25.
    // The second burst, born at 0.25 s, lives until 0.75 s.
    engine.RunFor(0.45);
    EXPECT_EQ(ps.particleCount(), 25);
    engine.RunFor(0.1);  // the first burst is 0.55 s old
    EXPECT_EQ(ps.particleCount(), 5);
    // Emission ended at 0.3 s, yet the system counts as playing for as long as a particle is
    // alive.
    EXPECT_TRUE(ps.isPlaying());
    // Brings the time to 0.8 s, past the end of the last particle at 0.75 s.
    engine.RunFor(0.25);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());  // done emitting and nothing left alive
}

TEST_F(ParticleTest, WorldParticlesStayBehindAndLocalOnesFollowTheObject) {
    for (const auto space : {SimulationSpace::Local, SimulationSpace::World}) {
        SCOPED_TRACE(space == SimulationSpace::Local ? "local" : "world");
        GameObject& mover = scene.CreateObject("Mover");
        ParticleSystem& ps = MakeSystem(&mover);
        ps.simulationSpace = space;
        ps.shapeRadius = 1;
        ps.bursts = {{0, 8}};
        // Emits the burst before the object moves. The start speed is 0, so any later change of
        // position can only come from the object.
        engine.Frame();
        std::vector<Vector3> before;
        for (const auto& p : ps.particles()) before.push_back(p.position);
        ASSERT_EQ(before.size(), 8u);

        mover.transform().localPosition = {3, 0, 0};
        // Emits after the move but before the next frame, so the new particles must already use
        // the object's new place.
        ps.Emit(4);
        engine.Frame();
        const auto after = ps.particles();
        ASSERT_EQ(after.size(), 12u);
        const float shift = space == SimulationSpace::Local ? 3.0f : 0.0f;
        // Old and new particles are told apart by index: the list has to keep the first eight in
        // order and put the new four after them. None dies during the test, so no slot changes
        // hands.
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(after[i].position.x, before[i].x + shift, 1e-5);
            EXPECT_NEAR(after[i].position.y, before[i].y, 1e-5);
        }
        // New particles start around where the object is now, in either space.
        for (std::size_t i = before.size(); i < after.size(); ++i)
            EXPECT_LE(std::hypot(after[i].position.x - 3, after[i].position.y), 1.0f + 1e-5);
        scene.DestroyImmediate(mover);
    }
}

// Also on a moved and turned object, in either space, each particle flies straight away from the
// circle's centre.
TEST_F(ParticleTest, ParticlesLeaveTheCircleOutwardInSpreadDirections) {
    // The holder's place becomes the circle's centre, which is why distances below are taken from
    // (2, 1). The quarter turn would show up if position and velocity were not turned alike.
    holder.transform().localPosition = {2, 1, 0};
    holder.transform().localEulerAngles = {0, 0, 90};
    for (const auto space : {SimulationSpace::Local, SimulationSpace::World}) {
        SCOPED_TRACE(space == SimulationSpace::Local ? "local" : "world");
        ParticleSystem& ps = MakeSystem();
        ps.simulationSpace = space;
        ps.shapeRadius = 0.5f;
        ps.startSpeed = 1;
        ps.bursts = {{0, 40}};
        engine.Frame();
        // Measures in world coordinates for both spaces, so particles() must hand out world
        // positions even for a local system.
        const auto distance = [](const DrawnParticle& p) { return std::hypot(p.position.x - 2, p.position.y - 1); };
        std::vector<float> start;
        for (const auto& p : ps.particles()) start.push_back(distance(p));
        // Sixty frames make one second, so at speed 1 a particle flying straight outward gains
        // exactly 1 in distance. One flying at an angle to its radius would gain less.
        engine.RunFrames(60);
        int quadrants[4] = {0, 0, 0, 0};
        const auto now = ps.particles();
        ASSERT_EQ(now.size(), start.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_LE(start[i], 0.5f + 1e-5);
            EXPECT_NEAR(distance(now[i]), start[i] + 1.0f, 1e-3);
            // Adds 1 for left of the centre and 2 for below it: a particle at (1.5, 0.5) counts in
            // quadrant 3.
            ++quadrants[(now[i].position.x < 2 ? 1 : 0) + (now[i].position.y < 1 ? 2 : 0)];
        }
        for (int q : quadrants) EXPECT_GT(q, 0);
        scene.DestroyImmediate(ps.gameObject());
    }
}

TEST_F(ParticleTest, StartColorChangeTintsOnlyNewParticles) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    ParticleSystem& ps = MakeSystem();
    ps.startColor = red;
    ps.bursts = {{0, 5}};
    engine.Frame();
    ps.startColor = blue;
    ps.Emit(3);
    engine.RunFrames(2);
    const auto particles = ps.particles();
    // Compares colours exactly, so a particle tinted anywhere between the two would be counted in
    // neither group and the sums would fall short.
    const auto count = [&](const Color& c) {
        return std::count_if(particles.begin(), particles.end(), [&](const DrawnParticle& p) { return p.color == c; });
    };
    EXPECT_EQ(count(red), 5);
    EXPECT_EQ(count(blue), 3);
}

TEST_F(ParticleTest, CurvesOverLifetimeScaleStartAlphaAndSize) {
    ParticleSystem& ps = MakeSystem();
    ps.startLifetime = 1;
    ps.startSize = 2;
    ps.startColor = {1, 1, 1, 0.8f};
    // Both curves run over the particle's life from 0 to 1 and multiply the start value. Halfway,
    // alpha is 0.8 * 0.5 = 0.4 and size is 2 * 2 = 4.
    ps.alphaOverLifetime = Curve::Linear(0, 1, 1, 0);
    ps.sizeOverLifetime = Curve::Linear(0, 1, 1, 3);
    ps.bursts = {{0, 1}};
    // This frame only gives birth to the particle; its age is counted from the frames that follow.
    engine.Frame();
    engine.RunFrames(30);  // 0.5 s old
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_NEAR(ps.particles()[0].color.a, 0.4f, 1e-3);
    EXPECT_NEAR(ps.particles()[0].size, 4.0f, 1e-3);
    EXPECT_FLOAT_EQ(ps.particles()[0].color.r, 1);
}

TEST_F(ParticleTest, PoolNeverExceedsMaxParticles) {
    ParticleSystem& ps = MakeSystem();
    ps.maxParticles = 50;
    ps.rateOverTime = 1000;
    ps.looping = true;
    // The burst alone asks for twice what the pool holds, so the limit is met in the first frame,
    // and the rate then keeps pressing with about 17 more per frame.
    ps.bursts = {{0, 100}};
    int most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        engine.Frame();
        most = std::max(most, ps.particleCount());
        ASSERT_EQ(ps.particles().size(), static_cast<std::size_t>(ps.particleCount()));
    }
    // Equality shows both that the limit held in each frame and that the pool was really filled.
    EXPECT_EQ(most, 50);
    ps.maxParticles = 20;  // a smaller pool at run time drops the excess
    engine.Frame();
    EXPECT_EQ(ps.particleCount(), 20);
}

// Rates and durations far outside any editor's range neither overflow nor stall the frame.
TEST_F(ParticleTest, ExtremeRateOrDurationFillsThePoolAndTheFrameEnds) {
    // Each case asks for far more particles than an int can count. With a duration of 1e-30 s, one
    // frame of 1/60 s spans about 1.7e28 loops with a burst in each, so the loops cannot be walked
    // one by one.
    struct Case {
        const char* name;
        float rate;
        float duration;
        std::vector<ParticleBurst> bursts;
    } cases[] = {
        {"huge rate", 1e30f, 5, {}},
        {"endless rate", std::numeric_limits<float>::infinity(), 5, {}},
        {"tiny looping duration with a burst", 0, 1e-30f, {{0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& ps = MakeSystem();
        ps.maxParticles = 30;
        ps.looping = true;
        ps.rateOverTime = c.rate;
        ps.duration = c.duration;
        ps.bursts = c.bursts;
        engine.RunFrames(2);
        EXPECT_EQ(ps.particleCount(), 30);
        scene.DestroyImmediate(ps.gameObject());
    }
}

TEST_F(ParticleTest, PlayStopAndClear) {
    ParticleSystem& ps = MakeSystem();
    ps.rateOverTime = 60;
    ps.looping = true;
    // Stopping before the first frame must hold, even though the system would otherwise start by
    // itself.
    ps.Stop();
    engine.RunFrames(30);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());

    ps.bursts = {{0, 5}};
    ps.Play();
    // Half a second at 60 per second gives 30, plus the burst of 5. The burst fires only if the
    // system's time did not run while it was stopped.
    engine.RunFor(0.5);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_NEAR(ps.particleCount(), 35, 1);
    ps.Play();  // already playing: no restart, so no second burst
    engine.Frame();
    // A restart would have fired the burst again and given about 41, well outside the tolerance of
    // one.
    const int emitted = ps.particleCount();
    EXPECT_NEAR(emitted, 36, 1);
    ps.Stop();
    engine.RunFor(0.5);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), emitted);  // stopped emitting; the live ones live on
    // Clear works at once, with no frame needed before the count and the list are empty.
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.particles().empty());
}

TEST_F(ParticleTest, InactiveSystemHoldsNothingAndPlaysOnAwakeAgain) {
    ParticleSystem& ps = MakeSystem();
    ps.bursts = {{0, 6}};
    engine.Frame();
    EXPECT_EQ(ps.particleCount(), 6);
    ps.gameObject().SetActive(false);
    // No frame runs in between: deactivating drops the particles itself.
    EXPECT_EQ(ps.particleCount(), 0);
    engine.RunFrames(5);
    ps.gameObject().SetActive(true);
    engine.Frame();
    EXPECT_EQ(ps.particleCount(), 6);  // played from the start again

    ps.gameObject().SetActive(false);
    // Changed while the object is inactive, so activating it must read the current setting. The
    // count stays 0, as nothing starts the system and the old particles are gone.
    ps.playOnAwake = false;
    ps.gameObject().SetActive(true);
    engine.RunFrames(5);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, SceneFilesSetEveryField) {
    GameObject& o = LoadTemplateText(scene, R"({"name": "Trail", "components": [{"type": "ParticleSystem",
        "maxParticles": 64, "rateOverTime": 0, "bursts": [{"time": 0, "count": 3}], "looping": false,
        "startColor": [0.2, 0.4, 0.6, 0.5], "simulationSpace": "world", "blend": "additive", "sortingOrder": 4,
        "sprite": "Art/spark.svg", "startLifetime": 2, "alphaOverLifetime": {"keys": [[0, 1], [1, 0]]}}]})",
                                     "trail.json");
    auto* ps = o.GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->simulationSpace, SimulationSpace::World);
    EXPECT_EQ(ps->blend, BlendMode::Additive);
    EXPECT_EQ(ps->sprite.path, "Art/spark.svg");
    EXPECT_EQ(ps->sortingOrder, 4);
    // With a rate of 0, the three particles can only come from the burst in the file, which shows
    // that the nested list was read.
    engine.Frame();
    ASSERT_EQ(ps->particleCount(), 3);
    EXPECT_FLOAT_EQ(ps->particles()[0].color.g, 0.4f);
    // A negative count is refused when the file is loaded, so it never reaches the emission code.
    EXPECT_THROW(LoadTemplateText(scene, R"({"name": "Bad", "components": [{"type": "ParticleSystem",
        "bursts": [{"time": 0, "count": -1}]}]})", "bad.json"), LoadError);
}

}  // namespace
