// Routines, delayed calls by name and the frame order, at the headless 60 fps.
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {
using namespace engine;

struct Step {
    unsigned long long frame;
    float timer;
};

class TimedEffect : public Component {
public:
    std::vector<Step> steps;
    float duration = 0.1f;
    // The "first step at once, 0.01 s waits, timer grows by the last frame's duration" form.
    Routine Run() {
        for (float elapsed = 0; elapsed < duration; elapsed += Time::deltaTime()) {
            steps.push_back({Time::frameCount(), elapsed});
            co_await Wait{0.01f};
        }
    }
    Routine Throwing() {
        steps.push_back({Time::frameCount(), 0});
        co_await NextFrame{};
        throw std::runtime_error("step failed");
    }
};

class Callee : public Component {
public:
    int calls = 0;
    std::vector<unsigned long long> frames;
    void Ping() {
        ++calls;
        frames.push_back(Time::frameCount());
    }
};

ENGINE_REGISTER(Callee, "Callee") { t.method("Ping", &Callee::Ping); }

// A cycle that re-arms itself, as the background's colour cycle does: each routine's last step
// starts the next (whose frame may take the block the ending one leaves), and every few rounds a
// delayed call with a long name, made again from inside itself, starts the cycle over.
class Cycle : public Component {
public:
    std::vector<int> rounds;  // the round each step saw, with a check of its own locals
    int delayedCalls = 0;
    void RestartTheCycleLater() {
        ++delayedCalls;
        if (delayedCalls < 3) Invoke("RestartTheCycleLater", 0.05f);
        StartRoutine(Round(0), "Round");
    }
    Routine Round(int round) {
        // Locals large enough to need a frame of their own, filled and checked across a wait.
        int small[8];
        for (int i = 0; i < 8; ++i) small[i] = round * 100 + i;
        co_await NextFrame{};
        if (round % 2 == 1) {
            int large[400];  // past the size of the kept blocks: this frame comes from the heap
            for (int i = 0; i < 400; ++i) large[i] = round + i;
            co_await NextFrame{};
            for (int i = 0; i < 400; ++i)
                if (large[i] != round + i) rounds.push_back(-1);
        }
        for (int i = 0; i < 8; ++i)
            if (small[i] != round * 100 + i) rounds.push_back(-1);
        rounds.push_back(round);
        if (round < 4) StartRoutine(Round(round + 1), "Round");
    }
};

ENGINE_REGISTER(Cycle, "Cycle") { t.method("RestartTheCycleLater", &Cycle::RestartTheCycleLater); }

struct RoutineTest : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    GameObject& object = engine.scene().CreateObject("Owner");
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndWaitsResumeOnFollowingFrames) {
    auto* effect = object.AddComponent<TimedEffect>();
    engine.Frame();  // frame 1
    effect->StartRoutine(effect->Run(), "Run");
    ASSERT_EQ(effect->steps.size(), 1u);
    EXPECT_EQ(effect->steps[0].frame, 1u);
    engine.RunFrames(10);
    // A 0.01 s wait at 60 fps ends on the next frame; the timer grows by 1/60 each step.
    ASSERT_EQ(effect->steps.size(), 6u);
    for (std::size_t i = 0; i < effect->steps.size(); ++i) {
        EXPECT_EQ(effect->steps[i].frame, 1 + i) << i;
        EXPECT_NEAR(effect->steps[i].timer, static_cast<float>(i) / 60.0f, 1e-5f) << i;
    }
    EXPECT_EQ(engine.scene().scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, LongerWaitsResumeAtTheFirstFrameAfterTheirTime) {
    struct Case {
        float wait;
        unsigned long long resumeFrame;
    } cases[] = {{0.0f, 2}, {0.01f, 2}, {1.0f / 60.0f, 2}, {0.02f, 3}, {0.1f, 7}, {0.5f, 31}};
    for (const auto& c : cases) {
        HeadlessPlatform p;
        Engine e{p};
        auto* effect = e.scene().CreateObject("O").AddComponent<TimedEffect>();
        e.Frame();
        const float wait = c.wait;
        unsigned long long resumedAt = 0;
        auto routine = [&](TimedEffect*) -> Routine {
            co_await Wait{wait};
            resumedAt = Time::frameCount();
        };
        effect->StartRoutine(routine(effect));
        e.RunFrames(40);
        EXPECT_EQ(resumedAt, c.resumeFrame) << "wait " << c.wait;
    }
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectIsDeactivatedOrDestroyed) {
    auto* effect = object.AddComponent<TimedEffect>();
    effect->duration = 100;
    effect->StartRoutine(effect->Run());
    engine.RunFrames(3);
    const auto stepsBefore = effect->steps.size();
    object.SetActive(false);
    engine.RunFrames(5);
    EXPECT_EQ(effect->steps.size(), stepsBefore);
    object.SetActive(true);  // reactivation does not bring the routine back
    engine.RunFrames(5);
    EXPECT_EQ(effect->steps.size(), stepsBefore);
    EXPECT_EQ(engine.scene().scheduler().runningCount(), 0u);

    effect->StartRoutine(effect->Run());
    engine.scene().Destroy(object);
    engine.RunFrames(3);
    EXPECT_EQ(engine.scene().scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, AThrowingStepIsLoggedWithNamesAndOnlyThatRoutineEnds) {
    Log::StartRecording();
    Log::ClearRecorded();
    auto* effect = object.AddComponent<TimedEffect>();
    effect->duration = 100;
    effect->StartRoutine(effect->Throwing(), "Throwing");
    effect->StartRoutine(effect->Run(), "Run");
    engine.RunFrames(5);
    Log::StopRecording();
    ASSERT_EQ(Log::Recorded().size(), 1u);
    EXPECT_EQ(Log::Recorded()[0].level, LogLevel::Error);
    EXPECT_NE(Log::Recorded()[0].text.find("Owner: TimedEffect.Throwing failed: step failed"), std::string::npos)
        << Log::Recorded()[0].text;
    EXPECT_EQ(engine.scene().scheduler().runningCount(), 1u);
}

TEST_F(RoutineTest, DelayedCallFiresOnceAtItsTimeAndNotAfterCancelling) {
    auto* callee = object.AddComponent<Callee>();
    engine.Frame();  // time 1/60
    callee->Invoke("Ping", 0.5f);
    engine.RunFrames(60);
    ASSERT_EQ(callee->calls, 1);
    EXPECT_EQ(callee->frames[0], 31u);  // the first frame at or after 1/60 + 0.5 s

    callee->Invoke("Ping", 0.2f);
    EXPECT_TRUE(callee->IsInvoking("Ping"));
    engine.RunFrames(5);
    callee->CancelInvoke("Ping");
    EXPECT_FALSE(callee->IsInvoking("Ping"));
    engine.RunFrames(30);
    EXPECT_EQ(callee->calls, 1);
}

TEST_F(RoutineTest, RoutinesAndDelayedCallsThatReArmThemselvesRunEveryRound) {
    auto* cycle = object.AddComponent<Cycle>();
    cycle->Invoke("RestartTheCycleLater", 0);
    engine.RunFrames(60);
    EXPECT_EQ(cycle->delayedCalls, 3);
    // Rounds of the three cycles may interleave; each cycle's five rounds all ran, locals intact.
    std::vector<int> counts(5, 0);
    for (int round : cycle->rounds) {
        ASSERT_GE(round, 0) << "a routine's locals changed under it";
        ++counts[static_cast<std::size_t>(round)];
    }
    EXPECT_EQ(counts, std::vector<int>(5, 3));
    EXPECT_EQ(engine.scene().scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallOfAnUnknownOperationIsAnErrorAndCallsNothing) {
    Log::StartRecording();
    Log::ClearRecorded();
    auto* callee = object.AddComponent<Callee>();
    callee->Invoke("Pong", 0.1f);
    engine.RunFrames(10);
    Log::StopRecording();
    EXPECT_EQ(callee->calls, 0);
    ASSERT_EQ(Log::Recorded().size(), 1u);
    EXPECT_NE(Log::Recorded()[0].text.find("\"Pong\""), std::string::npos);
}

// The frame order: handed-over work, Start, Update, routines, end-of-frame destruction.
class OrderProbe : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void Start() override {
        log->push_back("Start");
        StartRoutine(Loop());
    }
    void Update() override { log->push_back("Update"); }
    void OnDestroy() override { log->push_back("Destroyed"); }
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            log->push_back("Routine");
        }
    }
};

TEST_F(RoutineTest, FrameOrder) {
    std::vector<std::string> log;
    auto* probe = object.AddComponent<OrderProbe>();
    probe->log = &log;
    engine.mainThread().Post([&] { log.push_back("HandedOver"); });
    engine.Frame();
    engine.mainThread().Post([&] { log.push_back("HandedOver"); });
    engine.Frame();
    // An object marked for destruction gets no more Update or routine steps.
    engine.scene().Destroy(object);
    engine.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"HandedOver", "Start", "Update", "HandedOver", "Update", "Routine",
                                             "Destroyed"}));
}

TEST_F(RoutineTest, FrameDurationIsCappedAfterAStall) {
    platform.SetFrameDuration(2.0f);
    engine.Frame();
    EXPECT_FLOAT_EQ(Time::deltaTime(), Engine::kMaxFrameDuration);
}

}  // namespace
