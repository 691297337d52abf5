// Animators: triggers and transitions, curves as clips play, clip events, clip and controller files.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/LoadError.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/scene/Registry.h"
#include "engine/data/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
using namespace engine;

// Hides its object when an animation reaches its end, as the game's screens do.
class AnimFinishProbe : public Component {
public:
    int calls = 0;
    // The call is counted before the object is hidden, so a test can tell one call from several,
    // which the inactive object alone would not show.
    void AnimFinish() {
        ++calls;
        gameObject().SetActive(false);
    }
};
// The registered names are what the JSON refers to: "type" in a component and "operation" in a
// clip event.
ENGINE_REGISTER(AnimFinishProbe, "AnimFinishProbe") { t.method("AnimFinish", &AnimFinishProbe::AnimFinish); }

// Records the events it receives, with the frame they arrived in; Fail throws; Jump changes state.
class EventJournal : public Component {
public:
    // Note appends to both lists together, so notes[i] arrived in frame frames[i].
    std::vector<std::string> notes;
    std::vector<unsigned long long> frames;
    // The argument arrives as text even when the JSON holds a number: 7 is noted as "7".
    void Note(const std::string& text) {
        notes.push_back(text);
        frames.push_back(Time::frameCount());
    }
    // Throws in the middle of the animator's event calls, to show that other receivers and later
    // events are still served.
    void Fail() { throw std::runtime_error("receiver broke"); }
    // Changes state from inside an event, while the old clip may still have events due in the same
    // frame. The object must have an Animator, since the result is used unchecked.
    void Jump(const std::string& state) { GetComponent<Animator>()->Play(state); }
};
ENGINE_REGISTER(EventJournal, "EventJournal") {
    t.method("Note", &EventJournal::Note);
    t.method("Fail", &EventJournal::Fail);
    t.method("Jump", &EventJournal::Jump);
}

// A panel that slides in on "show" and out on "hide"; the end of "hide" hides the object.
constexpr const char* kPanel = R"({"name": "Panel", "components": [
  {"type": "AnimFinishProbe"},
  {"type": "Animator", "controller": {
    "states": [
      {"name": "hidden"},
      {"name": "show", "next": "shown", "clip": {"length": 0.25, "curves": [
        {"property": "Transform.localScale.x", "curve": {"keys": [[0, 0, 4, 4], [0.25, 1, 4, 4]]}}]}},
      {"name": "shown"},
      {"name": "hide", "next": "hidden", "clip": {"length": 0.25,
        "curves": [{"property": "Transform.localScale.x", "curve": {"keys": [[0, 1, -4, -4], [0.25, 0, -4, -4]]}}],
        "events": [{"time": 0.25, "operation": "AnimFinish"}]}}],
    "transitions": [
      {"from": "hidden", "trigger": "show", "to": "show"},
      {"from": "shown", "trigger": "hide", "to": "hide"},
      {"from": "show", "trigger": "hide", "to": "hide"}]}}]})";

// Members are built in the order written and destroyed in reverse. The engine needs the platform,
// and the scope and scene reference need the engine, so the order must stay as it is.
struct AnimatorTest : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    Scene& scene = engine.scene();

    // The text has no file of its own; "panel.json" is the name that load errors report for it.
    GameObject& Load(const std::string& json) { return LoadTemplateText(scene, json, "panel.json"); }
    // An object whose animator has one state playing `clip` (JSON), with an EventJournal beside it.
    GameObject& WithClip(const std::string& clip, float speed = 1) {
        // std::to_string writes a float in plain decimals, so even a speed of 1e30 becomes valid
        // JSON digits. The clip text is pasted in as it stands and must itself be valid JSON.
        return Load(R"({"name": "Obj", "children": [{"name": "Child"}], "components": [{"type": "EventJournal"},
            {"type": "Animator", "controller": {"states": [{"name": "play", "speed": )" +
                    std::to_string(speed) + R"(, "clip": )" + clip + "}]}}]}");
    }
};

TEST_F(AnimatorTest, TriggersWaitForATransitionFromTheCurrentState) {
    GameObject& panel = Load(kPanel);
    auto* animator = panel.GetComponent<Animator>();
    EXPECT_EQ(animator->currentStateName(), "hidden");

    // Nothing leads from "hidden" on "hide": the trigger stays pending until it is reset.
    animator->SetTrigger("hide");
    // Several frames rather than one show that a pending trigger does not expire.
    engine.RunFrames(3);
    EXPECT_EQ(animator->currentStateName(), "hidden");
    EXPECT_TRUE(animator->IsTriggerSet("hide"));
    animator->ResetTrigger("hide");
    EXPECT_FALSE(animator->IsTriggerSet("hide"));

    // Setting a trigger only marks it; the state changes when the next frame looks for a
    // transition.
    animator->SetTrigger("show");
    engine.Frame();
    EXPECT_EQ(animator->currentStateName(), "show");
    EXPECT_FALSE(animator->IsTriggerSet("show"));  // consumed by the transition

    // A second "show" while showing has no transition: it outlives the clip and its "next" state.
    animator->SetTrigger("show");
    // Half a second covers the 0.25 s clip and the move through "next" to "shown", a state which
    // has no transition on "show" either.
    engine.RunFor(0.5);
    EXPECT_EQ(animator->currentStateName(), "shown");
    EXPECT_TRUE(animator->IsTriggerSet("show"));

    animator->SetTrigger("hide");
    engine.Frame();
    EXPECT_EQ(animator->currentStateName(), "hide");
    // A transition consumes only its own trigger, so taking "hide" leaves the older "show"
    // pending.
    EXPECT_TRUE(animator->IsTriggerSet("show"));
}

// Both triggers set at once: "show" leads out of "hidden" first, and "hide" waits a frame even
// though a transition from "show" takes it.
TEST_F(AnimatorTest, OneTransitionPerFrame) {
    GameObject& panel = Load(kPanel);
    auto* animator = panel.GetComponent<Animator>();
    // "hide" is set first but taken second: the current state decides which trigger can act, not
    // the order in which they were set.
    animator->SetTrigger("hide");
    animator->SetTrigger("show");
    engine.Frame();
    EXPECT_EQ(animator->currentStateName(), "show");
    // The animator is now in "show", which does have a transition on "hide", yet the trigger must
    // still be there because this frame's one transition is spent.
    EXPECT_TRUE(animator->IsTriggerSet("hide"));
    engine.Frame();
    EXPECT_EQ(animator->currentStateName(), "hide");
    EXPECT_FALSE(animator->IsTriggerSet("hide"));
}

// "any" leads into a state from every other one, but does not restart the state it leads to.
TEST_F(AnimatorTest, AnyStateTransitionSkipsTheStateItLeadsTo) {
    GameObject& obj = Load(R"({"name": "Obj", "components": [{"type": "Animator", "controller": {
        "states": [{"name": "idle"}, {"name": "pulse", "clip": {"length": 1}}],
        "transitions": [{"from": "any", "trigger": "pulse", "to": "pulse"}]}}]})");
    auto* animator = obj.GetComponent<Animator>();
    animator->SetTrigger("pulse");
    // The first of these frames enters "pulse" and the other nine only play it, as the trigger has
    // been consumed.
    engine.RunFrames(10);
    EXPECT_EQ(animator->currentStateName(), "pulse");
    EXPECT_FALSE(animator->IsTriggerSet("pulse"));
    animator->SetTrigger("pulse");
    engine.RunFrames(10);
    // The entering frame already advances the clip, so 10 + 10 frames give 20/60 s. A restart by
    // the second trigger would have left about 10/60 s.
    EXPECT_NEAR(animator->stateTime(), 20 / 60.0f, 1e-5);  // entered on the first frame, not restarted
    EXPECT_TRUE(animator->IsTriggerSet("pulse"));
    // Leaving "pulse" by hand makes the "any" transition usable again, so the trigger still
    // pending from before takes the animator back on the next frame.
    animator->Play("idle");
    engine.Frame();
    EXPECT_EQ(animator->currentStateName(), "pulse");
}

TEST_F(AnimatorTest, EndOfHideFiresOnceAndDeactivatesThePanel) {
    GameObject& panel = Load(kPanel);
    auto* animator = panel.GetComponent<Animator>();
    auto* probe = panel.GetComponent<AnimFinishProbe>();
    // Play jumps straight to the state, so the "show" clip need not run first.
    animator->Play("shown");
    animator->SetTrigger("hide");
    // 0.25 s at 60 fps: the event lands on the 15th frame of the state.
    engine.RunFrames(14);
    EXPECT_EQ(probe->calls, 0);
    EXPECT_TRUE(panel.activeSelf());
    engine.Frame();
    EXPECT_EQ(probe->calls, 1);
    EXPECT_FALSE(panel.activeSelf());
    // The curve's end value must be written in the same frame as the event, because the object is
    // then hidden and its animator stops.
    EXPECT_FLOAT_EQ(panel.transform().localScale.x, 0);
    // Half a second more would show a repeated call if the finished clip fired its end event
    // again.
    engine.RunFrames(30);
    EXPECT_EQ(probe->calls, 1);
}

TEST_F(AnimatorTest, BecomingActiveRestartsTheDefaultStateAndKeepsTriggers) {
    GameObject& panel = Load(kPanel);
    auto* animator = panel.GetComponent<Animator>();
    // "shown" is neither the default state nor one with a transition on "show", so reaching "show"
    // later proves that the animator went back to "hidden".
    animator->Play("shown");
    engine.RunFrames(5);
    panel.SetActive(false);
    // A trigger can be set while the object is inactive; it is kept for when the animator runs
    // again.
    animator->SetTrigger("show");
    engine.RunFrames(5);  // an inactive animator takes no transition
    EXPECT_TRUE(animator->IsTriggerSet("show"));
    panel.SetActive(true);
    // No frame has run since SetActive, so the return to the default state happens on activation
    // itself and not in the next update.
    EXPECT_EQ(animator->currentStateName(), "hidden");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0);
    engine.Frame();
    EXPECT_EQ(animator->currentStateName(), "show");
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsStill) {
    GameObject& panel = Load(kPanel);
    auto* animator = panel.GetComponent<Animator>();
    animator->Play("show");
    engine.RunFrames(3);
    const float held = animator->stateTime();
    animator->SetEnabled(false);
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(animator->stateTime(), held);
    // The curve rises in a straight line from 0 to 1 in 0.25 s, a slope of 4. Three frames give
    // 0.05 s and a scale of 0.2, which disabling must neither advance nor reset.
    EXPECT_FLOAT_EQ(panel.transform().localScale.x, held * 4);
}

// Each frame the curves are read at frames × frame time × speed, clamped at the clip's end.
TEST_F(AnimatorTest, CurvesMovePositionAndScaleAsTheClipPlaysAt60Fps) {
    // The tangents equal the slope between the keys, so both curves are straight lines, 2t and 1 +
    // 2t, and the expected values need no curve evaluation.
    const std::string clip = R"({"length": 1, "curves": [
        {"property": "Transform.localPosition.y", "curve": {"keys": [[0, 0, 2, 2], [1, 2, 2, 2]]}},
        {"path": "Child", "property": "Transform.localScale.x", "curve": {"keys": [[0, 1, 2, 2], [1, 3, 2, 2]]}}]})";
    for (const float speed : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(speed);
        GameObject& obj = WithClip(clip, speed);
        GameObject& child = *obj.Find("Child");
        // The clip ends at frame 60 at normal speed, 30 at double and 120 at half, so 130 frames
        // reach the clamped part at each speed.
        for (int frame = 1; frame <= 130; ++frame) {
            engine.Frame();
            // For example, frame 45 at half speed reads the curves at 45/60 × 0.5 = 0.375 s: y is
            // 0.75 and the child's scale 1.75.
            const float t = std::min(frame / 60.0f * speed, 1.0f);
            ASSERT_NEAR(obj.transform().localPosition.y, 2 * t, 1e-4) << "frame " << frame;
            ASSERT_NEAR(child.transform().localScale.x, 1 + 2 * t, 1e-4) << "frame " << frame;
            ASSERT_FLOAT_EQ(obj.transform().localScale.x, 1);  // the binding's path picks the child only
        }
        scene.DestroyImmediate(obj);
    }
}

// An event fires in the frame whose step passes its time; one at the end of a clip that plays
// once fires exactly once however far the frames overshoot it.
TEST_F(AnimatorTest, EventsFireOnceInTheFrameThatPassesThem) {
    // endFrame counts from 1. Frames of 0.1 s stand at 0.1, 0.2 and 0.3 s, so the third is the
    // first to reach 0.25; one frame of 0.3 s passes the whole clip.
    struct Case {
        float frameDuration;
        unsigned long long endFrame;  // the frame that reaches 0.25 s
    } cases[] = {{1.0f / 60, 15}, {0.1f, 3}, {0.3f, 1}, {0.125f, 2}};  // 0.125 s frames land on 0.25 exactly
    const std::string clip = R"({"length": 0.25, "events": [
        {"time": 0, "operation": "Note", "argument": "start"},
        {"time": 0.25, "operation": "Note", "argument": "end"}]})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameDuration);
        // The platform belongs to the fixture and keeps its frame duration between cases, so each
        // case sets its own before loading.
        platform.SetFrameDuration(c.frameDuration);
        GameObject& obj = WithClip(clip);
        auto* journal = obj.GetComponent<EventJournal>();
        // This is the number of the next frame, the one in which the clip starts and its event at
        // time 0 is due.
        const unsigned long long first = Time::frameCount() + 1;
        // Two seconds is eight times the clip's length, ample time for a wrongly repeated end
        // event to show.
        engine.RunFor(2.0);
        EXPECT_EQ(journal->notes, (std::vector<std::string>{"start", "end"}));
        ASSERT_EQ(journal->frames.size(), 2u);
        EXPECT_EQ(journal->frames[0], first);
        // With 0.1 s frames the end event is due at first + 2. With 0.3 s frames it shares the
        // first frame with "start", and the order of the notes must still hold.
        EXPECT_EQ(journal->frames[1], first + c.endFrame - 1);
        scene.DestroyImmediate(obj);
    }
}

TEST_F(AnimatorTest, LoopingClipWrapsAndFiresItsEventsEveryCycle) {
    // The event is due at 0.25, 0.75, 1.25 and 1.75 s, so two seconds hold four. Frames of 1/3 s
    // must find the same four although they step over the loop's end, while 0.2 s ends before the
    // first and 0.3 s just after it.
    struct Case {
        float frameDuration;
        double seconds;
        std::size_t events;
    } cases[] = {{1.0f / 60, 2.0, 4}, {1.0f / 3, 2.0, 4}, {1.0f / 60, 0.2, 0}, {1.0f / 60, 0.3, 1}};
    const std::string clip = R"({"length": 0.5, "wrap": "loop",
        "curves": [{"property": "Transform.localPosition.x", "curve": {"keys": [[0, 0, 1, 1], [0.5, 0.5, 1, 1]]}}],
        "events": [{"time": 0.25, "operation": "Note", "argument": 7}]})";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameDuration << " s frames for " << c.seconds << " s");
        platform.SetFrameDuration(c.frameDuration);
        GameObject& obj = WithClip(clip);
        engine.RunFor(c.seconds);
        const auto& notes = obj.GetComponent<EventJournal>()->notes;
        EXPECT_EQ(notes.size(), c.events);
        if (!notes.empty()) {
            EXPECT_EQ(notes[0], "7");
        }
        // The curve is the clip time itself; compare on the loop's circle so 0 and 0.5 meet.
        const float played = obj.GetComponent<Animator>()->stateTime();
        // fmod gives the place within the cycle, whether or not the state time itself has wrapped.
        const float apart = std::abs(obj.transform().localPosition.x - std::fmod(played, 0.5f));
        // Rounding can put one value just before the wrap and the other just after it: 0.49999
        // against 0 is 0.49999 apart on the line, but only 0.00001 on the loop.
        EXPECT_LT(std::min(apart, 0.5f - apart), 1e-4);
        scene.DestroyImmediate(obj);
    }
}

// A loop far shorter than a frame, or played very fast, still ends the frame: the events of at most
// a bounded number of cycles fire per frame.
TEST_F(AnimatorTest, LoopsSpanningCountlessCyclesInOneFrameStayBounded) {
    // A frame of 1/60 s spans about 1.7e28 cycles of the tiny loop and about 3.3e28 at the huge
    // speed, so walking through them one by one would never finish.
    struct Case {
        const char* name;
        // The length is kept as text because std::to_string would write 1e-30 as 0.000000, and a
        // looping clip must have a length above 0.
        const char* length;
        float speed;
    } cases[] = {{"tiny loop", "1e-30", 1}, {"huge speed", "0.5", 1e30f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& obj = WithClip(std::string(R"({"wrap": "loop", "length": )") + c.length +
                                       R"(, "events": [{"time": 0, "operation": "Note", "argument": "x"}]})",
                                   c.speed);
        engine.RunFrames(3);
        const auto& notes = obj.GetComponent<EventJournal>()->notes;
        // The limit must not silence the clip altogether: some events still have to arrive.
        EXPECT_GT(notes.size(), 0u);
        // Each cycle holds one event, so three frames may call at most three times the cycle
        // limit.
        EXPECT_LE(notes.size(), 3u * Animator::kMaxCyclesPerFrame);
        scene.DestroyImmediate(obj);
    }
}

// Once an event has moved the animator to another state, or hidden its object, the old clip's
// later events of that frame are not called.
TEST_F(AnimatorTest, EventThatLeavesTheStateEndsTheOldClipsEvents) {
    struct Case {
        const char* name;
        // This event is listed before "late" at the same time, so "late" would be the next call in
        // that frame if the animator did not check again after each event.
        const char* leave;  // the first event at 0.1 s
        std::vector<std::string> notes;
    } cases[] = {
        {"another state", R"({"time": 0.1, "operation": "Jump", "argument": "b"})", {"b-start"}},
        {"object hidden", R"({"time": 0.1, "operation": "AnimFinish"})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& obj = Load(std::string(R"({"name": "Obj", "components": [{"type": "EventJournal"},
            {"type": "AnimFinishProbe"}, {"type": "Animator", "controller": {"states": [
              {"name": "a", "next": "b", "clip": {"length": 0.1, "events": [)") + c.leave + R"(,
                {"time": 0.1, "operation": "Note", "argument": "late"}]}},
              {"name": "b", "clip": {"length": 1, "events": [{"time": 0, "operation": "Note", "argument": "b-start"}]}}]}}]})");
        // Twenty frames last 0.33 s, past the end of "a" but within the clip of "b". In the first
        // case "b-start" must appear just once, although both Jump and the "next" of "a" lead to
        // "b".
        engine.RunFrames(20);
        EXPECT_EQ(obj.GetComponent<EventJournal>()->notes, c.notes);
        scene.DestroyImmediate(obj);
    }
}

TEST_F(AnimatorTest, EventReachesEveryReceiverAndSurvivesAFailingOne) {
    Log::StartRecording();
    // Clearing after recording starts drops lines left by earlier tests, which would otherwise be
    // counted below.
    Log::ClearRecorded();
    GameObject& obj = Load(R"({"name": "Obj", "components": [
        {"type": "EventJournal"}, {"type": "EventJournal"},
        {"type": "Animator", "controller": {"states": [{"name": "s", "clip": {"length": 0.1, "events": [
          {"time": 0.05, "operation": "Fail"}, {"time": 0.05, "operation": "Note", "argument": "after"},
          {"time": 0.05, "operation": "Nobody"}]}}]}}]})");
    engine.RunFrames(10);
    Log::StopRecording();
    // GetComponent would return a single journal, so all are collected in order to check that each
    // got the event after the failing one.
    std::vector<EventJournal*> journals;
    obj.GetComponentsInChildren(journals);
    ASSERT_EQ(journals.size(), 2u);
    for (auto* j : journals) EXPECT_EQ(j->notes, std::vector<std::string>{"after"});
    int failures = 0, unreceived = 0;
    for (const LogLine& line : Log::Recorded()) {
        if (line.level == LogLevel::Error && line.text.find("receiver broke") != std::string::npos) ++failures;
        if (line.level == LogLevel::Warning && line.text.find("\"Nobody\"") != std::string::npos) ++unreceived;
    }
    // Each of the two journals throws in its own call, and each failure is logged as an error.
    EXPECT_EQ(failures, 2);
    // An operation that nobody receives gives one warning for the event, not one for each
    // component passed over.
    EXPECT_EQ(unreceived, 1);
}

TEST_F(AnimatorTest, OperationsAreCallableByName) {
    GameObject& panel = Load(kPanel);
    auto* animator = panel.GetComponent<Animator>();
    const TypeInfo* type = animator->type();
    ASSERT_NE(type, nullptr);
    // Calls by name take their arguments as an array of strings, one element for each parameter.
    const std::string show[] = {"show"};
    type->FindMethod("SetTrigger")->call(*animator, show);
    EXPECT_TRUE(animator->IsTriggerSet("show"));
    type->FindMethod("ResetTrigger")->call(*animator, show);
    EXPECT_FALSE(animator->IsTriggerSet("show"));
    type->FindMethod("Play")->call(*animator, show);
    EXPECT_EQ(animator->currentStateName(), "show");
    const std::string missing[] = {"nowhere"};
    // The exception passes through the call by name to the caller, and the failed Play must leave
    // the current state alone, as the next check confirms.
    EXPECT_THROW(type->FindMethod("Play")->call(*animator, missing), std::invalid_argument);
    EXPECT_EQ(animator->currentStateName(), "show");
}

TEST_F(AnimatorTest, BrokenControllersAreLoadErrorsNamingTheJsonPath) {
    struct Case {
        const char* controller;
        // A bad value is reported at its own member, such as /transitions/0/to. A missing one has
        // no place to point at, so the object that lacks it is named, as /transitions/0 is when
        // "trigger" is absent.
        const char* path;  // below /components/0/controller
        const char* message;
    } cases[] = {
        {R"({"states": [{"name": "a", "clip": {"curves": [{"property": "Transform.bogus", "curve": 1}]}}]})",
         "/states/0/clip/curves/0/property", "unknown animatable property \"Transform.bogus\""},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "any", "trigger": "t", "to": "b"}]})",
         "/transitions/0/to", "no state named \"b\""},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "c", "trigger": "t", "to": "a"}]})",
         "/transitions/0/from", "no state named \"c\""},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a"}]})", "/transitions/0",
         "missing \"trigger\""},
        {R"({"states": [{"name": "a"}, {"name": "a"}]})", "/states/1/name", "a second state named \"a\""},
        {R"({"states": [{"name": "a", "next": "a", "clip": {"length": 1, "wrap": "loop"}}]})", "/states/0/next",
         "a clip that plays once"},
        {R"({"states": [{"name": "a", "next": "a"}]})", "/states/0/next", "a clip that plays once"},
        {R"({"states": [{"name": "a", "clip": {"length": 0.5, "events": [{"time": 0.6, "operation": "X"}]}}]})",
         "/states/0/clip/events/0/time", "after the clip's end"},
        {R"({"states": [{"name": "a", "clip": {"wrap": "bounce"}}]})", "/states/0/clip/wrap", "unknown wrap"},
        {R"({"states": [{"name": "a", "clip": {"wrap": "loop"}}]})", "/states/0/clip", "length above 0"},
        {R"({"states": [{"name": "a", "speed": -1}]})", "/states/0/speed", "cannot be negative"},
        {R"({"states": []})", "/states", "at least one state"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.controller);
        const std::string json = std::string(R"({"name": "P", "components": [{"type": "Animator", "controller": )") +
                                 c.controller + "}]}";
        // A try block is used instead of EXPECT_THROW because the error's file, path and message
        // are checked too. ADD_FAILURE lets the remaining cases run when one loads.
        try {
            Load(json);
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.file(), "panel.json");
            // The error gives the path from the root of the whole text, so the controller's place
            // in the object is put in front of the case's path.
            EXPECT_EQ(e.jsonPath(), std::string("/components/0/controller") + c.path);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // A load that fails part way must leave no half-built object in the scene.
        EXPECT_EQ(scene.objectCount(), 0u);
    }
}

// Clip and controller files in a resource folder of their own.
struct AnimationFilesTest : AnimatorTest {
    // Read while the fixture is constructed, before SetUp changes the root, so this holds the
    // folder to go back to.
    std::filesystem::path oldRoot = Resources::Root();
    std::filesystem::path root;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "anim_test_XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs a writable buffer, and the
        // string holds the real folder only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // An ofstream does not create folders, so this one must exist before Write is used.
        std::filesystem::create_directories(root / "Anim");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        // The root is shared by the whole process; left unchanged, later tests would look for
        // resources in a deleted folder.
        Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(root);
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // following Load reads it. An existing file is replaced.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / (path + ".json")) << text; }
};

TEST_F(AnimationFilesTest, ClipAndControllerFilesAreReadOnceAndShared) {
    // No length is given, so the clip takes it from its last key, at 0.5 s.
    Write("Anim/grow", R"({"curves": [{"property": "Transform.localScale.y", "curve": {"keys": [[0, 1], [0.5, 2]]}}]})");
    Write("Anim/grower", R"({"states": [{"name": "grow", "clip": "Anim/grow"}]})");
    GameObject& a = Load(R"({"name": "A", "components": [{"type": "Animator", "controller": "Anim/grower"}]})");
    GameObject& b = Load(R"({"name": "B", "components": [{"type": "Animator",
        "controller": {"states": [{"name": "g", "clip": "Anim/grow"}]}}]})");
    // Later edits of the files are not read again.
    Write("Anim/grow", "{broken");
    // The clip file is now unreadable, so this load succeeds only if the controller and its clip
    // come from what was read before.
    GameObject& c = Load(R"({"name": "C", "components": [{"type": "Animator", "controller": "Anim/grower"}]})");

    const auto& ca = a.GetComponent<Animator>()->controller;
    const auto& cb = b.GetComponent<Animator>()->controller;
    // Equality means the same controller object, not merely equal contents.
    EXPECT_EQ(ca, c.GetComponent<Animator>()->controller);
    // One controller comes from a file and the other is written inline, yet both must hold the
    // same clip object, so clips are shared by file and not by controller.
    EXPECT_EQ(ca->states[0].clip, cb->states[0].clip);
    EXPECT_FLOAT_EQ(ca->states[0].clip->length, 0.5f);  // from the last key
    // One second is past the clip's end, so both objects hold the last key's value of 2, which
    // also shows that sharing a clip does not tie their playback together.
    engine.RunFor(1.0);
    EXPECT_FLOAT_EQ(a.transform().localScale.y, 2);
    EXPECT_FLOAT_EQ(b.transform().localScale.y, 2);
}

TEST_F(AnimationFilesTest, BrokenClipFileIsNamedWithItsPathAndWhereItIsUsed) {
    Write("Anim/bad", R"({"curves": [{"property": "Nothing.here", "curve": 0}]})");
    struct Case {
        // The quotes are part of the clip text: once pasted into the controller it is a JSON
        // string, which names a file instead of defining a clip inline.
        std::string clip, message;
    } cases[] = {{"\"Anim/bad\"", "Anim/bad.json: /curves/0/property: unknown animatable property"},
                 {"\"Anim/absent\"", "Anim/absent.json: /: cannot read"}};
    for (const auto& c : cases) {
        try {
            Load(R"({"name": "P", "components": [{"type": "Animator", "controller": {"states": [{"name": "s", "clip": )" +
                 c.clip + "}]}}]}");
            ADD_FAILURE() << "loaded " << c.clip;
        } catch (const LoadError& e) {
            // The error's own path says where the clip is used, while its message carries the clip
            // file's name and the path inside that file.
            EXPECT_EQ(e.jsonPath(), "/components/0/controller/states/0/clip");
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A file that failed is not remembered: once fixed, it loads.
    Write("Anim/bad", R"({"length": 1})");
    EXPECT_NO_THROW(Load(R"({"name": "P", "components": [{"type": "Animator",
        "controller": {"states": [{"name": "s", "clip": "Anim/bad"}]}}]})"));
}

}  // namespace
