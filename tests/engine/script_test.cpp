// The script driver against a small scene: touches in world and screen coordinates, clicks by
// path, fields, operations and expectations, and errors that name the line.
#include "engine/scene/ObjectLoader.h"
#include "engine/scene/Registry.h"
#include "engine/input/ImmediateGui.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/script/ScriptRunner.h"
#include "engine/script/ScriptTokens.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
using namespace engine;

// Presses and releases come from touches on the collider; clicks come only through Tap, called by
// the canvas button or by the script.
class Pad : public Component {
public:
    int presses = 0, releases = 0, clicks = 0;
    std::string name = "pad";
    void OnPressBegin() override { ++presses; }
    void OnPressEnd() override { ++releases; }
    void Tap() { ++clicks; }
};

// The scene file creates the component by this type name, and scripts reach only the fields and
// methods listed here. Scripts address by component type: "GuiPad.clicks" works although its
// object is called "Gui".
ENGINE_REGISTER(Pad, "Pad") {
    t.field("presses", &Pad::presses);
    t.field("releases", &Pad::releases);
    t.field("clicks", &Pad::clicks);
    t.field("name", &Pad::name);
    t.method("Tap", &Pad::Tap);
}

// One immediate-mode button at (100, 100), 200 by 50 pixels.
class GuiPad : public Component {
public:
    int clicks = 0;
    void OnGUI() override {
        // The rectangle spans x 100 to 300 and y 100 to 150, so a click at (150, 120) counts and
        // one at (20, 20) does not.
        if (Gui::Button({100, 100, 200, 50}, "Go")) ++clicks;
    }
};

ENGINE_REGISTER(GuiPad, "GuiPad") { t.field("clicks", &GuiPad::clicks); }

// The pad sits at world (0, -1) with a radius of 0.5, apart from the canvas, and the Tap button is
// wired to Pad.Tap, so a click on the button raises the pad's clicks without touching its
// collider.
constexpr const char* kScene = R"({"objects": [
  {"name": "Gui", "components": [{"type": "GuiPad"}]},
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 8}]},
  {"name": "Pad", "position": [0, -1, 0], "components": [{"type": "Pad"}, {"type": "CircleCollider2D", "radius": 0.5}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Score", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]}, {"type": "Text", "text": "0 m"}]},
    {"name": "Tap", "position": [0, -600, 0], "components": [
      {"type": "RectTransform", "sizeDelta": [300, 200]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Pad", "method": "Tap"}]}]}
  ]}
]})";

// The runner works on the engine and writes to both streams, so it is declared after them.
struct ScriptTest : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    std::ostringstream out, err;
    ScriptRunner runner{engine, out, err};
    Pad* pad = nullptr;
    void SetUp() override {
        LoadSceneText(engine.scene(), kScene, "script_scene.json");
        pad = engine.scene().Find("Pad")->GetComponent<Pad>();
        // One frame before the script starts, so the loaded components are past their Start.
        engine.Frame();
    }
    // Returns the runner's status: 0 when the script ran through, 1 when a line failed. The name
    // passed here is what error messages begin with.
    int Run(const std::string& text) {
        std::istringstream in(text);
        return runner.Run(in, "test.script");
    }
};

TEST_F(ScriptTest, TouchesClicksFieldsAndOperations) {
    // The release comes at (0.5, 2), about 3 units from the pad's centre, and still counts: the
    // end of a press goes to the object that was pressed. Clicks reach 2 by one button click and
    // one direct call; the two gui clicks go to GuiPad.
    const int status = Run(R"(# a comment line
press world 0 -1
move world 0.5 2 over 0.5
release
expect Pad.presses == 1
expect Pad.releases == 1
click Canvas/Tap
expect Pad.clicks == 1
click gui 150 120
click gui 20 20
expect GuiPad.clicks == 1
call Pad.Tap
set Pad.name "a b"
print Pad.name
print text Canvas/Score
expect text Canvas/Score == "0 m"
expect Pad.clicks >= 2
frames 3
wait 0.5
)");
    EXPECT_EQ(status, 0) << err.str();
    // Only the print commands write output. The quotes around "a b" group the words and are not
    // part of the value.
    EXPECT_EQ(out.str(), "Pad.name = a b\nCanvas/Score = 0 m\n");
    EXPECT_EQ(pad->clicks, 2);
}

TEST_F(ScriptTest, AMissedPressFindsNothingBehindAnEmptyPoint) {
    EXPECT_EQ(Run("press screen 10 10\nrelease\nexpect Pad.presses == 0\n"), 0) << err.str();
}

TEST_F(ScriptTest, FailuresStopTheRunAndNameTheLine) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"frames 1\nexpect Pad.clicks == 3\nframes 1\n",
         "test.script:2: expect failed: Pad.clicks is \"0\", expected == \"3\""},
        {"jump 3\n", "test.script:1: unknown command \"jump\""},
        {"print Pad.nothing\n", "test.script:1: print: Pad has no field \"nothing\""},
        {"click Canvas/Nope\n", "test.script:1: click: no object \"Canvas/Nope\""},
        {"release\n", "test.script:1: release: no touch is down"},
        {"click gui 10 x\n", "test.script:1: usage: click gui X Y"},
        {"expect text Canvas/Score == \"1 m\n", "test.script:1: a quote is not closed"},
        {"expect text Canvas/Score < \"1 m\"\n", "test.script:1: expect: \"<\" compares numbers"},
        {"screenshot x.png\n", "test.script:1: screenshot: cannot write \"x.png\""},
        // Not-a-number and endless values are no duration or place: "wait inf" would never return.
        {"wait inf\n", "test.script:1: usage: wait SECONDS"},
        {"press world 0 -1\nmove world 0 2 over inf\n", "test.script:2: usage: move world|screen X Y over"},
        {"press screen nan 10\n", "test.script:1: press: coordinates must be numbers"},
        {"window 960x540\n", "test.script:1: window: this run has no window to resize"},
        {"window 960 540\n", "test.script:1: usage: window WIDTHxHEIGHT"},
        {"window 0x540\n", "test.script:1: usage: window WIDTHxHEIGHT"},
    };
    // The cases share one engine and runner, so a case starts from what the earlier ones left;
    // "release" with no touch down stands before the case that presses.
    for (const auto& c : cases) {
        // The stream gathers text across runs; without this the next message would not be at its
        // start.
        err.str("");
        EXPECT_EQ(Run(c.script), 1) << c.script;
        // rfind from position 0 asks whether the text starts with the expected error, so a case
        // may give only the beginning of a long usage message.
        EXPECT_EQ(err.str().rfind(c.error, 0), 0u) << "got: " << err.str();
    }
}

// Destroys the main camera on the third frame after it was pressed.
class CameraBreaker : public Component {
public:
    // -1 means not pressed yet; the press sets 0 and counting starts from there.
    int framesSincePress = -1;
    void OnPressBegin() override { framesSincePress = 0; }
    void Update() override {
        // The first test keeps -1 from being counted up. After a press the value goes 1, 2, 3, and
        // since it runs on past 3 the destruction happens once; a second Find would give null to
        // dereference.
        if (framesSincePress >= 0 && ++framesSincePress == 3)
            gameObject().scene().Destroy(*gameObject().scene().Find("Main Camera"));
    }
};
// Nothing to list for scripts, but the scene loader needs the type name.
ENGINE_REGISTER(CameraBreaker, "CameraBreaker") {}

TEST(ScriptMove, AWorldMoveWhoseCameraIsDestroyedStopsWithAnError) {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    // Trap has no position of its own and is met by the press at world (0, 0), which starts the
    // countdown.
    LoadSceneText(engine.scene(), R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Trap", "components": [{"type": "CameraBreaker"}, {"type": "CircleCollider2D", "radius": 0.5}]}]})",
                  "breaker.json");
    std::ostringstream out, err;
    ScriptRunner runner{engine, out, err};
    // Half a second is 30 frames at 60 fps, so the camera goes while the move is still under way
    // and world coordinates can no longer be turned into screen ones.
    std::istringstream script("press world 0 0\nmove world 1 1 over 0.5\n");
    EXPECT_EQ(runner.Run(script, "move.script"), 1);
    EXPECT_EQ(err.str(), "move.script:2: move: the main camera is gone\n");
}

TEST(ScriptTokens, QuotesKeepBlanksAndHashesStartComments) {
    // Five words: the "#" inside the quotes is text, a backslash keeps the inner quotes, and the
    // "#" after the closing quote starts a comment that is dropped.
    const auto words = SplitScriptLine(R"(expect text A/B == "x # y \"z\"" # note)");
    ASSERT_TRUE(words);
    ASSERT_EQ(words->size(), 5u);
    EXPECT_EQ((*words)[4].text, "x # y \"z\"");
    EXPECT_TRUE((*words)[4].quoted);
    // An unclosed quote gives no word list at all, rather than the words read so far.
    EXPECT_FALSE(SplitScriptLine("print \"open"));
}

}  // namespace
