// Scene and template files: fields of every kind, references by object path, and errors that
// name the file and the JSON path.
#include "engine/core/Log.h"
#include "engine/data/LoadError.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/scene/Registry.h"
#include "engine/data/Resources.h"
#include "engine/scene/Template.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
using namespace engine;

// An enum field is written in files by name; the names come from the EnumNames specialisation that
// follows.
enum class Mode { Slow, Fast };
}  // namespace

// Names are listed in the order of the enumerators, so "fast" at index 1 is Mode::Fast. The
// unnamed namespace is closed around this because a specialisation must be declared in a namespace
// that encloses the template's own, and it has to come before Holder's registration uses it.
template <>
std::vector<std::string_view> engine::EnumNames<Mode>() {
    return {"slow", "fast"};
}

namespace {
// Has one field of each kind the loader reads: number, text, colour, enum, template, object
// reference, component reference and a list of references.
class Holder : public Component {
public:
    int count = 0;
    float speed = 0;
    std::string label;
    Color tint;
    Mode mode = Mode::Slow;
    Template prefab;
    ObjectRef target;
    Ref<Holder> part;
    std::vector<Ref<Transform>> points;
    // Not registered, so a file cannot set it and it counts nothing but real Awake calls.
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
    int Twice(int x) const { return 2 * x; }
};

// These names are what files and scripts use. A member that is not listed here is an unknown field
// to the loader, even if the class has it.
ENGINE_REGISTER(Holder, "Holder") {
    t.field("count", &Holder::count);
    t.field("speed", &Holder::speed);
    t.field("label", &Holder::label);
    t.field("tint", &Holder::tint);
    t.field("mode", &Holder::mode);
    t.field("prefab", &Holder::prefab);
    t.field("target", &Holder::target);
    t.field("part", &Holder::part);
    t.field("points", &Holder::points);
    t.method("Twice", &Holder::Twice);
}

// Points the resource root at the test data for one test. The old root is taken when the fixture
// is built, before SetUp changes it, and TearDown puts it back even when an assertion has ended
// the test early.
struct LoaderTest : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    Scene& scene = engine.scene();
    std::filesystem::path oldRoot = Resources::Root();
    void SetUp() override { Resources::SetRoot(DRIFTLINE_TEST_DATA); }
    void TearDown() override { Resources::SetRoot(oldRoot); }

    // Loads a text that should fail and returns the message. It also checks that the object count
    // is unchanged, so objects built before the error was found must be removed again. Exceptions
    // other than LoadError pass through and fail the test.
    std::string ErrorOf(const std::string& text, bool isScene = false) {
        const std::size_t before = scene.objectCount();
        try {
            if (isScene)
                LoadSceneText(scene, text, "broken.json");
            else
                LoadTemplateText(scene, text, "broken.json");
        } catch (const LoadError& e) {
            EXPECT_EQ(scene.objectCount(), before) << "a failed file must leave nothing behind";
            return e.what();
        }
        // Matches none of the expected messages, so a text that loads by mistake fails the
        // caller's check and shows up in its output.
        return "no error";
    }
};

TEST_F(LoaderTest, SceneFileBuildsObjectsWithFieldsAndReferences) {
    scene.Load("scenes/small");
    GameObject* spawner = scene.Find("World/Spawner");
    ASSERT_NE(spawner, nullptr);
    auto* h = spawner->GetComponent<Holder>();
    EXPECT_EQ(h->label, "spawner");
    EXPECT_EQ(h->mode, Mode::Fast);
    // The file names the target by its path in the scene, and loading turns that path into the
    // object itself.
    EXPECT_EQ(h->target.get(), scene.Find("Main Camera"));
    EXPECT_EQ(h->awakeCount, 1);
    EXPECT_NE(Camera::main(), nullptr);
    // An inactive object is built but not woken.
    EXPECT_EQ(scene.Find("World/Hidden")->GetComponent<Holder>()->awakeCount, 0);

    // The template comes from the spawner's own field, so this also checks that the file's path
    // reached it in a usable form.
    GameObject& crate = scene.Instantiate(h->prefab, Vector3(2, 3, 0), Vector3(0, 0, 90));
    auto* c = crate.GetComponent<Holder>();
    EXPECT_EQ(crate.tag, "cristal");
    EXPECT_EQ(crate.layer, 3);
    EXPECT_EQ(c->count, 4);
    EXPECT_FLOAT_EQ(c->speed, 1.5f);
    // Green is 128 of 255, about 0.502, so the tolerance only has to cover float rounding.
    EXPECT_NEAR(c->tint.g, 128.0f / 255.0f, 1e-6f);
    // A path inside a template is resolved within the new copy, although the same object may have
    // other copies in the scene.
    EXPECT_EQ(c->target.get(), crate.Find("Lid"));
    EXPECT_EQ(c->part.get(), crate.Find("Lid")->GetComponent<Holder>());
    ASSERT_EQ(c->points.size(), 2u);
    // The list keeps the file's order, and an entry may refer to the template's own root.
    EXPECT_EQ(&c->points[1]->gameObject(), &crate);
    EXPECT_FLOAT_EQ(crate.transform().position().x, 2);
    // Each copy refers to its own parts.
    GameObject& second = scene.Instantiate(h->prefab);
    EXPECT_EQ(second.GetComponent<Holder>()->target.get(), second.Find("Lid"));
}

// Loading a scene removes the old one's objects except those marked to be kept. The same file is
// loaded twice, so finding a spawner by name is not enough: the old reference has to be empty
// while a new spawner exists.
TEST_F(LoaderTest, LoadingAnotherSceneKeepsOnlyKeptObjects) {
    scene.Load("scenes/small");
    // References are held rather than plain pointers, because a reference tests false once its
    // object is gone and a pointer would dangle.
    ObjectRef kept(scene.Find("Kept"));
    ObjectRef spawner(scene.Find("World/Spawner"));
    scene.Load("scenes/small");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(spawner);
    EXPECT_NE(scene.Find("World/Spawner"), nullptr);
}

TEST_F(LoaderTest, BrokenFilesNameTheFileAndTheJsonPath) {
    // The number rows fail at different stages. 1e400 does not fit a double, so the parser refuses
    // the whole text and the path is just "/". 1e300 fits a double but not a float, and
    // 18446744073709551615, which is 2^64 - 1, fits an unsigned 64-bit number but not an int, so
    // these two are refused at the field and named by its path.
    struct Case {
        const char* text;
        bool isScene;
        const char* expected;
    } cases[] = {
        {"{\"name\": \"A\", ", false, "broken.json: /: invalid JSON"},
        {R"({"name": "A", "components": [{"type": "Nope"}]})", false,
         "broken.json: /components/0/type: unknown component type \"Nope\""},
        {R"({"name": "A", "components": [{"type": "Holder", "colour": 1}]})", false,
         "broken.json: /components/0/colour: unknown field \"colour\" of Holder"},
        {R"({"name": "A", "components": [{"type": "Holder", "count": "four"}]})", false,
         "broken.json: /components/0/count: expected an integer, found a string"},
        {R"({"name": "A", "components": [{"type": "Holder", "count": 1.5}]})", false,
         "broken.json: /components/0/count: expected an integer"},
        // Numbers that do not fit the field are errors, never wrapped or undefined conversions.
        {R"({"name": "A", "components": [{"type": "Holder", "count": 1e20}]})", false,
         "broken.json: /components/0/count: integer out of range"},
        {R"({"name": "A", "components": [{"type": "Holder", "count": 18446744073709551615}]})", false,
         "broken.json: /components/0/count: integer out of range"},
        {R"({"name": "A", "components": [{"type": "Holder", "speed": 1e300}]})", false,
         "broken.json: /components/0/speed: number out of range"},
        {R"({"name": "A", "components": [{"type": "Holder", "speed": 1e400}]})", false,
         "broken.json: /: invalid JSON"},
        {R"({"name": "A", "components": [{"type": "Holder", "mode": "medium"}]})", false,
         "broken.json: /components/0/mode: unknown value \"medium\""},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Holder", "target": "A/C"}]}]})", false,
         "broken.json: /children/0/components/0/target: no object \"A/C\""},
        {R"({"name": "A", "components": [{"type": "Holder", "part": "A#Camera"}]})", false,
         "broken.json: /components/0/part: \"A#Camera\": no such component"},
        {R"({"name": "A", "components": [{"type": "Camera"}, {"type": "Holder", "part": "A#Camera"}]})", false,
         "broken.json: /components/1/part: \"A#Camera\" is not a Holder"},
        {R"({"name": "A", "layer": 40})", false, "broken.json: /layer: layer must be 0..31"},
        {R"({"name": "A", "colour": 1})", false, "broken.json: /colour: unknown object member"},
        {R"({"objects": [{"name": "A"}, {"nam": "B"}]})", true, "broken.json: /objects/1: missing \"name\""},
        {R"({"things": []})", true, "broken.json: /things: unknown scene member"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf(c.text, c.isScene);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: a message may go on after the expected part.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error << "\nfor: " << c.text;
    }
}

TEST_F(LoaderTest, MissingTemplateAndUnsafePathsAreErrors) {
    // Exists answers without throwing, so a caller can ask before Instantiate, which throws for a
    // missing file.
    EXPECT_FALSE(Template{"templates/none"}.Exists());
    EXPECT_TRUE(Template{"templates/crate"}.Exists());
    EXPECT_THROW(scene.Instantiate(Template{"templates/none"}), LoadError);
    // A resource path has to stay under the root: one that climbs out with "..", starts at the
    // file system's root or holds a backslash gives no file.
    EXPECT_FALSE(Resources::FileOf("../secret", ".json"));
    EXPECT_FALSE(Resources::FileOf("/etc/passwd", ""));
    EXPECT_FALSE(Resources::FileOf("a\\b", ".json"));
    EXPECT_TRUE(Resources::FileOf("LevelPrefabs/level_block_3", ".json"));
}

// Scripts know components by name alone, so values pass in and out as text. The typed reads beside
// them check that the text calls act on the real object.
TEST_F(LoaderTest, FieldsAndOperationsByNameForScripts) {
    GameObject& crate = scene.Instantiate(Template{"templates/crate"});
    Component& h = *crate.GetComponent<Holder>();
    const TypeInfo& type = *h.type();
    EXPECT_EQ(type.FindField("count")->text(h), "4");
    EXPECT_TRUE(type.FindField("count")->parse(h, "12"));
    EXPECT_EQ(crate.GetComponent<Holder>()->count, 12);
    // The whole text must be a number; one that merely starts with digits is refused with false,
    // not an exception.
    EXPECT_FALSE(type.FindField("count")->parse(h, "12x"));
    // A reference reads back as the path of its object, the form in which files write it.
    EXPECT_EQ(type.FindField("target")->text(h), "Crate/Lid");
    const std::vector<std::string> args{"21"};
    // The argument is converted to an int and the result back to text. A missing argument and one
    // that is not a number both throw invalid_argument, unlike parse.
    EXPECT_EQ(type.FindMethod("Twice")->call(h, args), "42");
    EXPECT_THROW(type.FindMethod("Twice")->call(h, {}), std::invalid_argument);
    const std::vector<std::string> bad{"x"};
    EXPECT_THROW(type.FindMethod("Twice")->call(h, bad), std::invalid_argument);
}

}  // namespace

namespace {
// An included template becomes an ordinary part of the scene: it is found by path, and the
// watcher, which belongs to the including file, can refer to objects inside it.
TEST_F(LoaderTest, IncludedFilesJoinTheSceneAndItsReferences) {
    scene.Load("scenes/with_include");
    GameObject* box = scene.Find("Crate");
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->transform().position().x, 5);
    EXPECT_EQ(box->tag, "cristal");
    auto* watcher = scene.Find("Watcher")->GetComponent<Holder>();
    EXPECT_EQ(watcher->target.get(), scene.Find("Crate/Lid"));
    EXPECT_EQ(watcher->part.get(), box->GetComponent<Holder>());
    // Paths inside the included file are paths of the scene: renamed, "Crate/Lid" does not exist.
    const std::string error = ErrorOf(R"({"objects": [{"include": "templates/crate", "name": "Box"}]})", true);
    // The message names the included file and the path within it, not broken.json, because that is
    // where the reference is written.
    EXPECT_EQ(error.rfind("templates/crate.json: /components/0/part: no object \"Crate/Lid\"", 0), 0u) << error;
}
}  // namespace

namespace {
// At its first Awake, instantiates "nest_b", which includes the template this one came from.
class NestSpawner : public Component {
public:
    // Shared by the instances on purpose: the nested template brings in a second spawner, which
    // has to see that the first has already run.
    static inline int awakes = 0;
    void Awake() override {
        // Tests the old value while adding one, so the first Awake instantiates and the second,
        // inside nest_b, does nothing. Without the count each copy would make another.
        if (awakes++ == 0) gameObject().scene().Instantiate(Template{"nest_b"});
    }
};
ENGINE_REGISTER(NestSpawner, "NestSpawner") {}

// A template that includes itself, directly or through another file, is an error, not an endless build.
TEST(LoaderIncludes, AFileThatIncludesItselfIsAnError) {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    const std::filesystem::path oldRoot = Resources::Root();
    std::string pattern = (std::filesystem::temp_directory_path() / "include_test_XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's in place, so the text must be writable
    // and root can be taken from it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    Resources::SetRoot(root);
    // self_loop includes itself directly; ring_a does so by way of ring_b. The nest files look
    // like a ring too, but the step from nest_a to nest_b is made by a component's Awake, not by
    // an include.
    std::ofstream(root / "self_loop.json") << R"({"name": "A", "children": [{"include": "self_loop"}]})";
    std::ofstream(root / "ring_a.json") << R"({"name": "A", "children": [{"include": "ring_b"}]})";
    std::ofstream(root / "ring_b.json") << R"({"name": "B", "children": [{"include": "ring_a"}]})";
    std::ofstream(root / "nest_a.json") << R"({"name": "A", "components": [{"type": "NestSpawner"}]})";
    std::ofstream(root / "nest_b.json") << R"({"name": "B", "children": [{"include": "nest_a"}]})";
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"self_loop", "self_loop.json: /children/0/include: \"self_loop\" includes itself"},
        {"ring_a", "ring_b.json: /children/0/include: \"ring_a\" includes itself"},
    };
    // The error names the file whose include closes the loop: loading ring_a opens ring_b, and it
    // is ring_b's include of ring_a that is refused.
    for (const auto& c : cases) {
        try {
            engine.scene().Instantiate(Template{c.path});
            ADD_FAILURE() << c.path << " loaded";
        } catch (const LoadError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        }
        // The scene held nothing before, so zero means that the half-built tree was taken away
        // again.
        EXPECT_EQ(engine.scene().objectCount(), 0u) << c.path;
    }
    // An Awake that instantiates a file including its own template is no loop: that build is over.
    Log::StartRecording();
    // Drops lines from earlier tests, so an entry found afterwards comes from this build.
    Log::ClearRecorded();
    // A from nest_a wakes and instantiates nest_b, which makes B with its own A as a child. That
    // inner A wakes second and stops there.
    engine.scene().Instantiate(Template{"nest_a"});
    Log::StopRecording();
    // front() is evaluated only when the check fails, that is, when there is an entry to show.
    EXPECT_TRUE(Log::Recorded().empty()) << Log::Recorded().front().text;
    EXPECT_NE(engine.scene().Find("B/A"), nullptr);
    Resources::SetRoot(oldRoot);
    std::filesystem::remove_all(root);
}
}  // namespace

namespace {
// Templates are cached per file: the same path under another resource folder is that folder's file.
TEST(LoaderTemplates, TheSamePathUnderAnotherResourceFolderIsItsOwnTemplate) {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    const std::filesystem::path oldRoot = Resources::Root();
    std::vector<std::string> labels;
    // Each round writes its file, moves the root there, instantiates and removes the folder, so in
    // the second round the first file no longer exists and its label could come only from a cache.
    for (const char* label : {"first", "second"}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "template_root_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        const std::filesystem::path root = pattern;
        std::ofstream(root / "same_name.json")
            << R"({"name": "T", "components": [{"type": "Holder", "label": ")" << label << R"("}]})";
        Resources::SetRoot(root);
        // The label is copied out of the component, so the list does not depend on the object or
        // its file afterwards.
        labels.push_back(engine.scene().Instantiate(Template{"same_name"}).GetComponent<Holder>()->label);
        std::filesystem::remove_all(root);
    }
    Resources::SetRoot(oldRoot);
    EXPECT_EQ(labels, (std::vector<std::string>{"first", "second"}));
}
}  // namespace

namespace {
// References behind a getter and a setter: the setter must see what the file names, not the
// empty value it had while the references were still unresolved.
class Follower : public Component {
public:
    ObjectRef target() const { return target_; }
    // Counts calls as well as storing the value, so a setter called early with an empty reference
    // shows in the total.
    void SetTarget(ObjectRef t) { target_ = t, ++setterCalls; }
    Ref<Holder> leader() const { return leader_; }
    void SetLeader(Ref<Holder> h) { leader_ = h, ++setterCalls; }
    const std::vector<Ref<Transform>>& route() const { return route_; }
    void SetRoute(const std::vector<Ref<Transform>>& r) { route_ = r, ++setterCalls; }
    int setterCalls = 0;

private:
    ObjectRef target_;
    Ref<Holder> leader_;
    std::vector<Ref<Transform>> route_;
};
// Registered through a getter and a setter instead of a member pointer, so the loader cannot write
// the reference in place later; it has to resolve it first and then call the setter.
ENGINE_REGISTER(Follower, "Follower") {
    t.property("target", &Follower::target, &Follower::SetTarget);
    t.property("leader", &Follower::leader, &Follower::SetLeader);
    t.property("route", &Follower::route, &Follower::SetRoute);
}

// The follower sits on the root and refers to a child described after it in the text, so
// references can be resolved only once the whole tree is built. A path with "#Holder" names a
// component of the object rather than the object.
TEST_F(LoaderTest, PropertiesOfReferenceTypeGetTheResolvedReference) {
    GameObject& root = LoadTemplateText(scene, R"({"name": "Pack", "components": [
            {"type": "Follower", "target": "Pack/Lead", "leader": "Pack/Lead#Holder",
             "route": ["Pack", "Pack/Lead", null]}],
        "children": [{"name": "Lead", "components": [{"type": "Holder"}]}]})",
                                        "pack.json");
    const auto* f = root.GetComponent<Follower>();
    GameObject* lead = root.Find("Lead");
    EXPECT_EQ(f->target().get(), lead);
    EXPECT_EQ(f->leader().get(), lead->GetComponent<Holder>());
    // The null entry keeps its place in the list, so positions match those in the file.
    ASSERT_EQ(f->route().size(), 3u);
    EXPECT_EQ(f->route()[0].get(), &root.transform());
    EXPECT_EQ(f->route()[1].get(), &lead->transform());
    EXPECT_EQ(f->route()[2].get(), nullptr);
    // One call each for target, leader and route. Filling the route entry by entry through its
    // setter would give more.
    EXPECT_EQ(f->setterCalls, 3) << "each setter runs once, with the whole value";
}
}  // namespace
