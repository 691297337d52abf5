// Pacing of the window's frames: full rate while something moves, a slow rate with the loop asleep
// in the event wait while the screen is still, an event waking the next frame at once, and nothing
// drawn while the window is hidden.
#include "SdlFixture.h"

#include "engine/input/Input.h"
#include "engine/scene/Routine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using sdltest::SdlFixture;

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kIdleFrameRate = 4;  // 0.25 s a still frame: long beside any frame of these scenes
constexpr double kIdleSeconds = 1.0 / kIdleFrameRate;
constexpr double kPastTheLinger = 0.8;  // full rate lasts 0.5 s after the last motion

engine::SdlSettings Paced() {
    engine::SdlSettings settings = SdlFixture::DefaultSettings();
    settings.idleFrameRate = kIdleFrameRate;
    return settings;
}

double TimedFrame(SdlFixture& f) {
    const auto start = Clock::now();
    f.engine().Frame();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Frames for a while of real time, as a player's loop runs them.
void FramesFor(SdlFixture& f, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) f.engine().Frame();
}

void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// Steps every frame, as a screen's fill or a countdown does.
class FrameByFrame : public engine::Component {
public:
    void Start() override { StartRoutine(Loop(), "loop"); }
    engine::Routine Loop() {
        for (;;) co_await engine::NextFrame{};
    }
};

class PauseRecorder : public engine::Component {
public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// A scene of the test camera and these objects.
void Load(SdlFixture& f, const std::string& objects = {}) {
    f.Load("{\"objects\": [" + std::string(sdltest::kCamera) + (objects.empty() ? "" : ",\n" + objects) + "]}");
}

std::string Particles(float speed) {
    return R"({"name": "Glow", "components": [{"type": "ParticleSystem", "rateOverTime": 30, "startLifetime": 1,
               "startSize": 0.4, "startSpeed": )" +
           std::to_string(speed) + "}]}";
}
}  // namespace

TEST(FramePace, AStillScreenSleepsAtTheIdleRateAndATouchWakesTheNextFrame) {
    SdlFixture f(540, 960, Paced());
    Load(f);
    FramesFor(f, kPastTheLinger);
    ASSERT_EQ(f.platform().pace(), engine::Pace::Idle);
    EXPECT_GT(TimedFrame(f), 0.8 * kIdleSeconds) << "a still frame waits out the idle interval";

    Push(sdltest::MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480));
    EXPECT_LT(TimedFrame(f), 0.5 * kIdleSeconds) << "the press ends the wait";
    EXPECT_EQ(engine::Input::touchCount(), 1) << "and reaches the game in that same frame";
    FramesFor(f, kPastTheLinger);
    EXPECT_EQ(f.platform().pace(), engine::Pace::Full) << "a held finger keeps the full rate";
}

TEST(FramePace, WhatMovesKeepsTheFullRateAndASlowGlowDoesNot) {
    struct Case {
        const char* what;
        std::string objects;
        bool frameByFrameRoutine;
        engine::Pace pace;
    };
    const Case cases[] = {
        {"a routine stepping every frame", "", true, engine::Pace::Full},
        {"particles that fly", Particles(3), false, engine::Pace::Full},
        {"particles drifting in place", Particles(0.15f), false, engine::Pace::Idle},
        {"nothing but the camera", "", false, engine::Pace::Idle},
    };
    for (const Case& c : cases) {
        SdlFixture f(540, 960, Paced());
        Load(f, c.objects);
        if (c.frameByFrameRoutine) f.engine().scene().CreateObject("Fill").AddComponent<FrameByFrame>();
        FramesFor(f, kPastTheLinger + kIdleSeconds);
        EXPECT_EQ(f.platform().pace(), c.pace) << c.what;
    }
}

TEST(FramePace, AHiddenWindowDrawsNothingAndPausesOnceUntilItIsBack) {
    SdlFixture f(540, 960, Paced());
    Load(f, R"({"name": "Square", "components": [{"type": "SpriteRenderer", "sprite": "white.svg", "size": [2, 2]}]})");
    auto* recorder = f.engine().scene().CreateObject("Recorder").AddComponent<PauseRecorder>();
    f.Frame();
    ASSERT_GT(f.CountLit(240, 450, 300, 510), 3000) << "the square is drawn in the middle";

    Push(sdltest::WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(sdltest::WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Push(sdltest::WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    f.engine().Frame();
    f.engine().scene().Find("Square")->transform().localPosition = {0, 5, 0};
    f.Frame();
    EXPECT_EQ(f.platform().pace(), engine::Pace::Hidden);
    EXPECT_GT(f.CountLit(240, 450, 300, 510), 3000) << "no frame was drawn while hidden";
    EXPECT_EQ(recorder->calls, std::vector<bool>{true});

    Push(sdltest::WindowEvent(SDL_WINDOWEVENT_SHOWN));
    Push(sdltest::WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Push(sdltest::WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    f.Frame();
    EXPECT_EQ(f.CountLit(240, 450, 300, 510), 0) << "back, the square is drawn where it went";
    EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
}
