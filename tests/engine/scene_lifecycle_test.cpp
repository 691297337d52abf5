// Moments of components across creation, first run, activation and destruction; handles.
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

namespace {
using namespace engine;

// Shared by the recording components here and by all tests of the fixture, so SetUp empties it. An
// entry reads "label.Moment", in the order the engine made the calls.
std::vector<std::string> journal;

// The label is read at the moment of each call. On an active object Awake and OnEnable run before
// AddComponent returns, so they are written under "r" even when the test assigns another label on
// the same line.
class Recorder : public Component {
public:
    std::string label = "r";
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

// Fails in its first Update only. The count goes up before the throw, so `updates` includes the
// failing call.
class Faulty : public Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        if (updates == 1) throw std::runtime_error("boom");
    }
};

// Switches its own object off from OnEnable once `hide` is set.
class SelfHider : public Component {
public:
    // Starts false so that adding the component and its first activation pass normally; the test
    // sets it while the object is off.
    bool hide = false;
    void OnEnable() override {
        journal.push_back("h.OnEnable");
        // A nested SetActive: the outer SetActive(true) is still walking the object's components
        // when this switches them off again.
        if (hide) gameObject().SetActive(false);
    }
    void OnDisable() override { journal.push_back("h.OnDisable"); }
};

// Destroys its own object at once from Update.
class SelfDestroyer : public Component {
public:
    // The call comes in the middle of the Update pass with this method still on the stack, so it
    // is the last thing done and no member is touched after it.
    void Update() override { gameObject().scene().DestroyImmediate(gameObject()); }
};

// Destroys its own object at once when it stops being active.
class DisableDestroyer : public Component {
public:
    void OnDisable() override { gameObject().scene().DestroyImmediate(gameObject()); }
};

// Runs `act` from its first Update.
class Actor : public Component {
public:
    std::function<void()> act;
    void Update() override {
        journal.push_back("actor.Update");
        if (act) std::exchange(act, nullptr)();
    }
};

// A Recorder by inheritance, for searches by base type.
class LoudRecorder : public Recorder {};

// Declaration order matters: the engine holds on to the platform, and scope and scene refer to the
// engine, so each is built after what it needs and torn down before it.
struct SceneTest : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    Scene& scene = engine.scene();
    void SetUp() override { journal.clear(); }
};

TEST_F(SceneTest, CreationThenFirstRunThenUpdate) {
    GameObject& a = scene.CreateObject("A");
    a.AddComponent<Recorder>()->label = "a";  // Awake/OnEnable run inside AddComponent, before label
    journal.clear();
    GameObject& b = scene.CreateObject("B");
    // The label is still "r" during this call, which is why B's first two expected entries start
    // with "r" while its later ones start with "b".
    auto* rb = b.AddComponent<Recorder>();
    rb->label = "b";
    engine.Frame();
    // Start of every new component comes before any Update of the frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(SceneTest, InactiveObjectWaitsForActivationToAwake) {
    GameObject& parent = scene.CreateObject("P");
    // Switched off before the child exists, so the child is inactive in the hierarchy from its
    // creation and AddComponent calls nothing on it.
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("C", &parent);
    child.AddComponent<Recorder>();
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    journal.clear();
    // Awake belongs to the first activation alone: a second round of off and on brings just
    // OnDisable and OnEnable.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
    // A child switched off itself stays off when its parent comes back.
    child.SetActive(false);
    // Drops the OnDisable from switching the child itself off, so the check below sees only what
    // the parent's changes cause.
    journal.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(SceneTest, OnEnableThatDeactivatesItsObjectLeavesItsOtherComponentsAndChildrenOff) {
    GameObject& o = scene.CreateObject("O");
    auto* hider = o.AddComponent<SelfHider>();
    o.AddComponent<Recorder>()->label = "o";
    GameObject& child = scene.CreateObject("C", &o);
    child.AddComponent<Recorder>()->label = "c";
    // Lets the Starts and first Updates happen now, so that what is recorded later comes from the
    // reactivation.
    engine.Frame();
    o.SetActive(false);
    hider->hide = true;
    journal.clear();
    o.SetActive(true);
    // Two more frames would show a late Start or Update if a component had been left half enabled.
    engine.RunFrames(2);
    EXPECT_FALSE(o.activeInHierarchy());
    // The recorder was added after the hider and the child comes below both, so the walk had
    // reached neither when the object went off. Not having been enabled, they get no OnDisable
    // either.
    EXPECT_EQ(journal, (std::vector<std::string>{"h.OnEnable", "h.OnDisable"}));
}

// The per-frame passes walk only enabled components, yet in creation order as a walk of every
// component would: one switched back on keeps its place, and what an Update switches on, off or
// destroys further on counts in the same frame.
TEST_F(SceneTest, UpdatesFollowCreationOrderWhileAnUpdateSwitchesOthers) {
    GameObject& first = scene.CreateObject("First");
    first.AddComponent<Recorder>()->label = "first";
    GameObject& actor = scene.CreateObject("Actor");
    Actor* act = actor.AddComponent<Actor>();
    GameObject& later = scene.CreateObject("Later");
    later.AddComponent<Recorder>()->label = "later";
    GameObject& doomed = scene.CreateObject("Doomed");
    doomed.AddComponent<Recorder>()->label = "doomed";
    GameObject& last = scene.CreateObject("Last");
    last.AddComponent<Recorder>()->label = "last";
    engine.Frame();  // every Start
    first.SetActive(false);
    first.SetActive(true);  // back on: still walked before the actor
    last.SetActive(false);
    act->act = [&] {
        later.SetActive(false);
        scene.DestroyImmediate(doomed);
        last.SetActive(true);
    };
    journal.clear();
    engine.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Update", "actor.Update", "later.OnDisable", "doomed.OnDisable",
                                                 "doomed.OnDestroy", "last.OnEnable", "last.Update"}));
    journal.clear();
    later.SetActive(true);
    engine.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"later.OnEnable", "first.Update", "actor.Update", "later.Update",
                                                 "last.Update"}));
}

TEST_F(SceneTest, AnObjectDestroyedAtOnceFromItsUpdateLeavesTheFrameToTheOthers) {
    GameObject& doomed = scene.CreateObject("Doomed");
    doomed.AddComponent<SelfDestroyer>();
    doomed.AddComponent<Recorder>()->label = "doomed";
    scene.CreateObject("Next").AddComponent<Recorder>()->label = "next";
    engine.Frame();  // Start everywhere, then the first Update destroys "Doomed"
    // Entries of the destroying frame are dropped; the check covers the two frames that follow,
    // one Update of "next" in each.
    journal.clear();
    engine.RunFrames(2);
    EXPECT_EQ(scene.Find("Doomed"), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"next.Update", "next.Update"}));
}

TEST_F(SceneTest, DestroyingAtOnceDuringADeactivationWaitsForTheEndOfTheFrame) {
    Log::StartRecording();
    Log::ClearRecorded();
    GameObject& parent = scene.CreateObject("P");
    GameObject& child = scene.CreateObject("C", &parent);
    child.AddComponent<DisableDestroyer>();
    // Created after C, so the deactivation walk reaches it once C's OnDisable has already asked
    // for destruction. Its entry proves the walk went on.
    scene.CreateObject("D", &parent).AddComponent<Recorder>()->label = "sibling";
    ObjectRef childRef(&child);
    journal.clear();
    parent.SetActive(false);  // the walk goes on to the sibling after the child's OnDisable
    EXPECT_EQ(journal, (std::vector<std::string>{"sibling.OnDisable"}));
    // DestroyImmediate was put off: the child outlives SetActive and goes in the next frame,
    // though it is inactive by then.
    EXPECT_TRUE(childRef);
    engine.Frame();
    Log::StopRecording();
    EXPECT_FALSE(childRef);
    ASSERT_EQ(Log::Recorded().size(), 1u);
    EXPECT_EQ(Log::Recorded()[0].text, "P/C: destroyed at the end of the frame, not during an activation change");
}

TEST_F(SceneTest, DestroyTakesEffectAtEndOfFrameAndHandlesReadAbsent) {
    GameObject& parent = scene.CreateObject("P");
    GameObject& child = scene.CreateObject("C", &parent);
    auto* rec = child.AddComponent<Recorder>();
    // One handle for each kind of target: object, component and transform. Only the parent is
    // destroyed, so the last two also show that its child's parts go with it.
    ObjectRef parentRef(&parent);
    Ref<Recorder> recRef(rec);
    Ref<Transform> trRef(&child.transform());
    engine.Frame();
    journal.clear();
    scene.Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    engine.Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recRef);
    EXPECT_FALSE(trRef);
    EXPECT_EQ(scene.Find("P"), nullptr);
    // The second frame adds no r.Update: an object marked for destruction is skipped by the Update
    // pass of the frame that removes it.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(SceneTest, ErrorInUpdateIsLoggedOnceWithNamesAndTheFrameGoesOn) {
    Log::StartRecording();
    Log::ClearRecorded();
    GameObject& o = scene.CreateObject("Root");
    GameObject& c = scene.CreateObject("Broken", &o);
    auto* faulty = c.AddComponent<Faulty>();
    // Added after Faulty on the same object, so its Update comes after the one that throws.
    c.AddComponent<Recorder>();
    engine.RunFrames(3);
    Log::StopRecording();
    // The throw does not switch the component off: it is called again in the second and third
    // frames.
    EXPECT_EQ(faulty->updates, 3);
    int errors = 0;
    for (const auto& line : Log::Recorded())
        if (line.level == LogLevel::Error) {
            ++errors;
            EXPECT_NE(line.text.find("Root/Broken"), std::string::npos) << line.text;
            EXPECT_NE(line.text.find("Faulty.Update"), std::string::npos) << line.text;
            EXPECT_NE(line.text.find("boom"), std::string::npos) << line.text;
        }
    EXPECT_EQ(errors, 1);
    // The component after the faulty one still ran every frame.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Update"), 3);
}

TEST_F(SceneTest, FindByPathAndReparentKeepsWorldPosition) {
    GameObject& a = scene.CreateObject("A");
    // World y of B is 2 + 3 = 5 and world x is 1 + 0 = 1. Without a parent, local and world
    // position coincide, so B's local x must change from 0 to 1 for it to stay in place.
    a.transform().localPosition = {1, 2, 0};
    GameObject& b = scene.CreateObject("B", &a);
    b.transform().localPosition = {0, 3, 0};
    EXPECT_EQ(scene.Find("A/B"), &b);
    EXPECT_EQ(scene.Find("A/X"), nullptr);
    EXPECT_FLOAT_EQ(b.transform().position().y, 5);
    b.SetParent(nullptr);
    EXPECT_FLOAT_EQ(b.transform().position().y, 5);
    EXPECT_FLOAT_EQ(b.transform().localPosition.x, 1);
    EXPECT_EQ(b.path(), "B");
}

// Searches by type find derived components as their base and nothing else, however often the
// same concrete types are met.
TEST_F(SceneTest, TypedSearchesFindDerivedComponentsAsTheirBaseEveryTime) {
    GameObject& plain = scene.CreateObject("Plain");
    plain.AddComponent<Recorder>();
    GameObject& loud = scene.CreateObject("Loud");
    loud.AddComponent<Actor>();
    auto* loudRecorder = loud.AddComponent<LoudRecorder>();
    scene.CreateObject("Other").AddComponent<Faulty>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 2u) << "round " << round;
        EXPECT_EQ(scene.FindObjectsOfType<LoudRecorder>(), std::vector<LoudRecorder*>{loudRecorder}) << "round " << round;
        EXPECT_EQ(loud.GetComponent<Recorder>(), loudRecorder) << "round " << round;
        EXPECT_EQ(plain.GetComponent<LoudRecorder>(), nullptr) << "round " << round;
        EXPECT_EQ(scene.FindObjectOfType<Faulty>(), scene.Find("Other")->GetComponent<Faulty>()) << "round " << round;
    }
}

}  // namespace
