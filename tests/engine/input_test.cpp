// Touches over frames and where their presses go: colliders under the main camera, UI elements
// named by the pointer router, and the end of every held touch when the app pauses.
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerRouter.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {
using namespace engine;

// One list shared by the recorders, so it shows the order of calls across objects. It outlives a
// test, which is why SetUp clears it.
std::vector<std::string> journal;

// Hears both kinds of press: objects hit through a collider get PressBegin and PressEnd, without a
// finger, while UI elements get PointerDown and PointerUp with the finger's id. The journal thus
// shows which way a touch went.
class PressRecorder : public Component {
public:
    void OnPressBegin() override { journal.push_back(gameObject().name + ".PressBegin"); }
    void OnPressEnd() override { journal.push_back(gameObject().name + ".PressEnd"); }
    void OnPointerDown(const PointerEvent& e) override {
        journal.push_back(gameObject().name + ".PointerDown " + std::to_string(e.fingerId));
    }
    void OnPointerUp(const PointerEvent& e) override {
        journal.push_back(gameObject().name + ".PointerUp " + std::to_string(e.fingerId));
    }
};

class ThrowingOnPress : public Component {
public:
    void OnPressBegin() override { throw std::runtime_error("press failed"); }
};

// A UI with one element that takes every point left of a screen x.
class StripRouter : public PointerRouter {
public:
    GameObject* element = nullptr;
    float rightEdge = 0;
    // At the edge or right of it the answer is null, which leaves the touch to the colliders.
    GameObject* HitTest(Vector2 screen) override { return screen.x < rightEdge ? element : nullptr; }
};

// An engine with a main camera and an empty journal. Tests place objects in world units and use
// Screen to find the pixel to touch.
struct InputTest : ::testing::Test {
    HeadlessPlatform platform;  // 1080 x 1920 pixels
    Engine engine{platform};
    engine::EngineScope scope{engine};
    Scene& scene = engine.scene();
    Camera* camera = nullptr;

    void SetUp() override {
        journal.clear();
        GameObject& eye = scene.CreateObject("Main Camera");
        // The tag marks this as the main camera, the one touches on colliders are cast through.
        eye.tag = "MainCamera";
        // Stands back from the plane z = 0, where the pressable objects lie.
        eye.transform().localPosition = {0, 0, -10};
        camera = eye.AddComponent<Camera>();
    }
    // The collider keeps its default size, so tests press within 0.2 units of the centre or at
    // least 3 units away.
    GameObject& Pressable(const std::string& name, Vector2 at) {
        GameObject& o = scene.CreateObject(name);
        o.transform().localPosition = Vector3(at, 0);
        o.AddComponent<BoxCollider2D>();
        o.AddComponent<PressRecorder>();
        return o;
    }
    // Needs the camera made in SetUp. The camera is centred on the world's origin, so {0, 0} gives
    // the middle of the screen, 540 by 960.
    Vector2 Screen(Vector2 world) const { return Vector2(camera->WorldToScreenPoint(Vector3(world, 0))); }
};

TEST_F(InputTest, PressOnAColliderReachesItsObjectOnly) {
    Pressable("Dot", {0, -1});
    Pressable("Other", {3, 3});
    Input::Press(Screen({5, 0}));  // on nothing
    // A second finger, so both presses are down in the same frame and neither replaces the other.
    Input::Press(Screen({0.2f, -1.2f}), 1);
    EXPECT_TRUE(journal.empty()) << "presses wait for the frame's input phase";
    engine.Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"Dot.PressBegin"});
}

// The object is chosen once, at the press. Wall lies under the finger at the release but hears
// nothing, because the press did not begin on it.
TEST_F(InputTest, PressEndGoesToThePressedObjectWhereverTheFingerIs) {
    Pressable("Dot", {0, 0});
    Pressable("Wall", {3, 0});
    Input::Press(Screen({0, 0}));
    engine.Frame();
    Input::Move(Screen({3, 0}));
    engine.Frame();
    Input::Release();
    engine.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Dot.PressBegin", "Dot.PressEnd"}));
}

// The touch outlives the object it pressed, so the release must find the object gone and not call
// into it.
TEST_F(InputTest, PressEndIsDroppedWhenThePressedObjectIsGone) {
    GameObject& dot = Pressable("Dot", {0, 0});
    Input::Press(Screen({0, 0}));
    engine.Frame();
    scene.Destroy(dot);
    engine.Frame();
    Input::Release();
    engine.Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"Dot.PressBegin"});
}

TEST_F(InputTest, AUiElementTakesTheTouchBeforeTheColliderBehindIt) {
    Pressable("Dot", {0, 0});
    GameObject& button = scene.CreateObject("Button");
    button.AddComponent<PressRecorder>();
    StripRouter router;
    router.element = &button;
    router.rightEdge = 600;  // covers the screen's centre, where the dot is
    engine.Get<Input>().SetRouter(&router);

    // The centre is at x = 540, left of the router's edge at 600, so the button is asked first and
    // the dot behind it hears nothing.
    Input::Press(Screen({0, 0}), 2);
    engine.Frame();
    Input::Move(Screen({4, 0}), 2);  // off the element: the pointer up still goes to it
    Input::Release(2);
    engine.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Button.PointerDown 2", "Button.PointerUp 2"}));

    journal.clear();
    engine.Get<Input>().SetRouter(nullptr);
    // Down and up arrive within one frame, and both calls are still made, in order.
    Input::Press(Screen({0, 0}));
    Input::Release();
    engine.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Dot.PressBegin", "Dot.PressEnd"}));
}

// The throwing component comes before the recorder, so an exception that escaped would keep the
// recorder from hearing. The disabled recorder would add a second "Dot.PressBegin" if it were
// called.
TEST_F(InputTest, OnlyActiveEnabledComponentsHearPressesAndAThrowDoesNotStopTheOthers) {
    GameObject& dot = scene.CreateObject("Dot");
    dot.AddComponent<BoxCollider2D>();
    dot.AddComponent<ThrowingOnPress>();
    dot.AddComponent<PressRecorder>();
    dot.AddComponent<PressRecorder>()->SetEnabled(false);
    Log::StartRecording();
    Log::ClearRecorded();
    Input::Press(Screen({0, 0}));
    engine.Frame();
    Log::StopRecording();
    EXPECT_EQ(journal, std::vector<std::string>{"Dot.PressBegin"});
    ASSERT_FALSE(Log::Recorded().empty());
    // The exception is caught during dispatch, and its message ends up in the log.
    EXPECT_NE(Log::Recorded().back().text.find("press failed"), std::string::npos);
}

TEST_F(InputTest, PauseEndsEveryHeldTouchAtOnce) {
    Pressable("Dot", {0, 0});
    GameObject& button = scene.CreateObject("Button");
    button.AddComponent<PressRecorder>();
    StripRouter router;
    router.element = &button;
    router.rightEdge = 100;
    engine.Get<Input>().SetRouter(&router);

    Input::Press(Screen({0, 0}), 0);
    Input::Press({50, 50}, 1);
    engine.Frame();
    journal.clear();
    engine.NotifyPause(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"Dot.PressEnd", "Button.PointerUp 1"}));

    // Ended while the app was away and reported by no frame, the touches are dropped on its return:
    // the first frame after it sees none of them and asks for no full rate; a late release changes
    // nothing. (A frame that runs during the pause reports them, as the SDL back end's tests show.)
    Input::Release(0);
    engine.NotifyPause(false);
    engine.TakeFullRateRequest();
    engine.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(engine.TakeFullRateRequest());
    EXPECT_EQ(journal.size(), 2u);
}

// A step is one frame: its events are pushed, the frame runs, and the touches are compared.
// Fingers stay down from step to step, so the rows depend on their order. An ended or cancelled
// touch is reported for one frame and is gone in the next; a finger with no event is Stationary.
TEST_F(InputTest, TouchesReportPositionAndPhaseFrameByFrame) {
    // Mind the order of the braces: an event is finger, phase, position, while a touch is finger,
    // position, phase.
    struct Step {
        std::vector<TouchEvent> events;
        std::vector<Touch> expected;
    } steps[] = {
        {{{0, TouchPhase::Began, {100, 200}}}, {{0, {100, 200}, TouchPhase::Began}}},
        {{}, {{0, {100, 200}, TouchPhase::Stationary}}},
        {{{0, TouchPhase::Moved, {110, 230}}, {3, TouchPhase::Began, {900, 50}}},
         {{0, {110, 230}, TouchPhase::Moved}, {3, {900, 50}, TouchPhase::Began}}},
        {{{3, TouchPhase::Moved, {900, 50}}},  // no change of place is no move
         {{0, {110, 230}, TouchPhase::Stationary}, {3, {900, 50}, TouchPhase::Stationary}}},
        {{{0, TouchPhase::Ended, {120, 240}}, {3, TouchPhase::Moved, {880, 60}}},
         {{0, {120, 240}, TouchPhase::Ended}, {3, {880, 60}, TouchPhase::Moved}}},
        {{{3, TouchPhase::Canceled, {880, 60}}}, {{3, {880, 60}, TouchPhase::Canceled}}},
        {{}, {}},
        // A touch that moves in the frame it began is still reported as begun.
        {{{4, TouchPhase::Began, {1, 2}}, {4, TouchPhase::Moved, {5, 6}}}, {{4, {5, 6}, TouchPhase::Began}}},
        // Down and up within one frame: reported as ended.
        {{{4, TouchPhase::Ended, {5, 6}}, {5, TouchPhase::Began, {1, 2}}, {5, TouchPhase::Moved, {3, 4}},
          {5, TouchPhase::Ended, {3, 4}}},
         {{4, {5, 6}, TouchPhase::Ended}, {5, {3, 4}, TouchPhase::Ended}}},
        // Events for a finger that is not down are ignored.
        {{{7, TouchPhase::Moved, {1, 1}}, {7, TouchPhase::Ended, {1, 1}}}, {}},
    };
    int frame = 0;
    for (const Step& step : steps) {
        for (const TouchEvent& e : step.events) Input::Push(e);
        engine.Frame();
        // Asserted because the loop below indexes the expected touches by this count.
        ASSERT_EQ(Input::touchCount(), static_cast<int>(step.expected.size())) << "frame " << frame;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i), want = step.expected[static_cast<std::size_t>(i)];
            EXPECT_EQ(t.fingerId, want.fingerId) << "frame " << frame << ", touch " << i;
            EXPECT_EQ(t.position, want.position) << "frame " << frame << ", touch " << i;
            EXPECT_EQ(t.phase, want.phase) << "frame " << frame << ", touch " << i;
        }
        ++frame;
    }
    // The last step leaves no touches, so even index 0 is out of range.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

// Release takes no position of its own, so the touch ends where Move last put it, at {20, 30}.
TEST_F(InputTest, ScriptedReleaseUsesTheLatestPositionAndARepeatedPressEndsTheOldOne) {
    Pressable("Dot", {0, 0});
    Input::Press({10, 10});
    Input::Move({20, 30});
    Input::Release();
    engine.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(20, 30));

    Input::Press(Screen({0, 0}));
    engine.Frame();
    // The old touch is cancelled, which sends the dot its PressEnd, and a new one begins on empty
    // ground, so no second PressBegin follows.
    Input::Press(Screen({4, 4}));  // the same finger down again without a release
    engine.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Dot.PressBegin", "Dot.PressEnd"}));
    // For this frame the finger is listed twice, the cancelled touch before the new one, so code
    // that looks a finger up by id can meet both.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

}  // namespace
