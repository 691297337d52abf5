// Buttons: a press that goes down and comes up on the button runs its bound calls by name, each
// guarded; bad bindings are load errors naming the JSON path.
#include "engine/core/Log.h"
#include "engine/data/LoadError.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/scene/Registry.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {
using namespace engine;

// Records each call as text, with its argument, so that one vector comparison checks which methods
// ran, in what order and with what values.
class UiCallTarget : public Component {
public:
    std::vector<std::string> calls;
    void OpenShop(int tab) { calls.push_back("OpenShop " + std::to_string(tab)); }
    void Close() { calls.push_back("Close"); }
    void Explode() { throw std::runtime_error("boom"); }
};

// The strings given here are the names that "method" in the scene JSON is matched against.
ENGINE_REGISTER(UiCallTarget, "UiCallTarget") {
    t.method("OpenShop", &UiCallTarget::OpenShop);
    t.method("Close", &UiCallTarget::Close);
    t.method("Explode", &UiCallTarget::Explode);
}

// A canvas with the call target on "Store" and a 300×100 button at the centre of the screen.
std::string SceneWithCalls(const std::string& calls) {
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Store", "components": [{"type": "UiCallTarget"}]},
      {"name": "Buy", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]}, {"type": "Image"},
                                     {"type": "Button", "onClick": [)" + calls + R"(]}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                                      "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Text"}]}]}]}]})";
}

// Member order matters: the engine is built on the platform and the scope on the engine, and they
// are torn down in reverse.
struct UiButtonTest : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    // Both pointers are borrowed from the scene and stay null until Load succeeds.
    Button* button = nullptr;
    UiCallTarget* store = nullptr;

    void Load(const std::string& calls) {
        LoadSceneText(engine.scene(), SceneWithCalls(calls), "buttons.json");
        button = engine.scene().Find("Canvas/Buy")->GetComponent<Button>();
        store = engine.scene().Find("Canvas/Store")->GetComponent<UiCallTarget>();
    }
    // Calls the button's handlers directly, without the engine's input or a frame, so a test can
    // choose the finger and position of each half of the press.
    void Press(Vector2 down, Vector2 up, int downFinger = 0, int upFinger = 0) {
        button->OnPointerDown({downFinger, down});
        button->OnPointerUp({upFinger, up});
    }
};

// Covers a target with and without the component named after "#", and an int argument written both
// as a string and as a number.
constexpr const char* kShopThenClose =
    R"({"target": "Canvas/Store#UiCallTarget", "method": "OpenShop", "arg": "4"},
       {"target": "Canvas/Store", "method": "Close"},
       {"target": "Canvas/Store", "method": "OpenShop", "arg": 7})";

TEST_F(UiButtonTest, ClickCallsTheBoundOperationsInOrderWithTheirArguments) {
    Load(kShopThenClose);
    // The button is 300×100 around (540, 960), so it spans 390 to 690 across and 910 to 1010 down
    // the other axis. The release at (600, 990) is a different point but still inside.
    Press({540, 960}, {600, 990});
    EXPECT_EQ(store->calls, (std::vector<std::string>{"OpenShop 4", "Close", "OpenShop 7"}));
}

TEST_F(UiButtonTest, OnlyACompletedPressOnAnInteractableButtonClicks) {
    Load(kShopThenClose);
    // Each case breaks one condition of a click and keeps the others. The first release, at 1100,
    // lies beyond the button's edge at 1010.
    struct Case { const char* what; Vector2 up; int upFinger; bool interactable; } cases[] = {
        {"released outside the button", {540, 1100}, 0, true},
        {"another finger released", {540, 960}, 1, true},
        {"not interactable", {540, 960}, 0, false},
    };
    for (const auto& c : cases) {
        button->interactable = c.interactable;
        Press({540, 960}, c.up, 0, c.upFinger);
        EXPECT_TRUE(store->calls.empty()) << c.what;
        button->OnPointerUp({0, {540, 960}});  // ends the press the case left open
        // The closing release can itself complete a click, as when finger 0 lifts inside after
        // finger 1 was ignored, so its calls are dropped before the next case.
        store->calls.clear();
    }
    button->interactable = true;
    button->Click();
    EXPECT_EQ(store->calls.size(), 3u) << "a script's click";
}

TEST_F(UiButtonTest, AThrowingCallIsLoggedWithNamesAndTheOthersStillRun) {
    Load(R"({"target": "Canvas/Store", "method": "Explode"}, {"target": "Canvas/Store", "method": "Close"})");
    Log::StartRecording();
    // Drops lines recorded earlier, so the count below covers this click alone.
    Log::ClearRecorded();
    button->Click();
    Log::StopRecording();
    EXPECT_EQ(store->calls, (std::vector<std::string>{"Close"}));
    ASSERT_EQ(Log::Recorded().size(), 1u);
    const LogLine& line = Log::Recorded()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    // The line has to carry the target's path, the component and method, and the exception's own
    // text.
    for (const char* name : {"Canvas/Store", "UiCallTarget.Explode", "boom"})
        EXPECT_NE(line.text.find(name), std::string::npos) << line.text;
}

TEST_F(UiButtonTest, ACallWhoseTargetIsGoneIsReportedAndSkipped) {
    Load(kShopThenClose);
    engine.scene().Destroy(store->gameObject());
    // The frame runs between Destroy and Click so that the click meets a target already gone. The
    // store pointer must not be used from here on, which is why the checks read the log instead.
    engine.Frame();
    Log::StartRecording();
    Log::ClearRecorded();
    button->Click();
    Log::StopRecording();
    // One warning for each of the three bindings: a missing target does not stop the ones after
    // it. The path looked for is that of the button, which still exists.
    ASSERT_EQ(Log::Recorded().size(), 3u);
    for (const LogLine& line : Log::Recorded()) {
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_NE(line.text.find("Canvas/Buy"), std::string::npos) << line.text;
    }
}

TEST_F(UiButtonTest, ATouchThroughInputClicksTheButtonUnderIt) {
    Load(kShopThenClose);
    Input::Press({500, 930});  // on the label, which hands the press to its button
    // Input is handled during a frame, so the press and the release each need one of their own.
    engine.Frame();
    EXPECT_TRUE(store->calls.empty()) << "a click waits for the finger to lift";
    Input::Release();
    engine.Frame();
    EXPECT_EQ(store->calls.size(), 3u);
}

TEST_F(UiButtonTest, AHeldButtonDoesNotClickWhenThePauseTakesTheTouchAway) {
    Load(kShopThenClose);
    Input::Press({500, 930});
    engine.Frame();
    // The pause arrives while the finger is still down, and the following frame must not turn the
    // lost touch into a click.
    engine.NotifyPause(true);
    engine.Frame();
    EXPECT_TRUE(store->calls.empty());
}

TEST_F(UiButtonTest, ABindingThatDoesNotFitItsTargetIsALoadError) {
    struct Case { const char* call; const char* mentions; } cases[] = {
        {R"({"target": "Canvas/Store#UiCallTarget", "method": "OpenShopp"})", "OpenShopp"},
        {R"({"target": "Canvas/Store", "method": "OpenShopp"})", "OpenShopp"},
        {R"({"target": "Canvas/Store", "method": "Close", "arg": "1"})", "Close takes 0"},
        {R"({"target": "Canvas/Store", "method": "OpenShop"})", "OpenShop takes 1"},
        {R"({"target": "Canvas/Nowhere", "method": "Close"})", "Canvas/Nowhere"},
    };
    for (const auto& c : cases) {
        try {
            // A valid binding comes first, so the faulty one is at index 1 and the path must point
            // to it, not just to the array.
            Load(std::string(R"({"target": "Canvas/Store", "method": "Close"}, )") + c.call);
            ADD_FAILURE() << "loaded: " << c.call;
        } catch (const LoadError& e) {
            const std::string message = e.what();
            EXPECT_EQ(e.file(), "buttons.json");
            // The path ends in "target" for every case, even when the method name or the argument
            // count is what does not fit.
            EXPECT_EQ(e.jsonPath(), "/objects/0/children/1/components/2/onClick/1/target") << message;
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        }
        // The valid part of the scene must be gone too, which also lets the next case load the
        // same names into an empty scene.
        EXPECT_EQ(engine.scene().Find("Canvas"), nullptr) << "a failed file leaves nothing behind";
    }
}

}  // namespace
