// Fields and operations reached by "Type.member", as the script driver and tests use them.
#include "engine/scene/MemberAccess.h"
#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

// Carries one member of each kind that can be registered: a plain field, a property with getter
// and setter, and a method with an argument.
class Counter : public Component {
public:
    int value = 0;
    int limit() const { return limit_; }
    // Clamps negatives to 0, so a write of -5 that reads back 0 proves the setter ran and the
    // private value was not set directly.
    void set_limit(int v) { limit_ = v < 0 ? 0 : v; }
    int Add(int n) { return value += n; }

private:
    int limit_ = 0;
};

ENGINE_REGISTER(Counter, "Counter") {
    t.field("value", &Counter::value);
    t.property("limit", &Counter::limit, &Counter::set_limit);
    t.method("Add", &Counter::Add);
}

TEST(MemberAccess, ReachesTheOneLiveInstanceAndSaysWhatIsWrong) {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    Scene& scene = engine.scene();
    // Counter is registered but has no instance yet, which must read differently from an unknown
    // type name.
    EXPECT_EQ(ReadMember(scene, "Counter.value").error, "no live Counter");
    EXPECT_EQ(ReadMember(scene, "Nothing.value").error, "no component type \"Nothing\"");
    EXPECT_EQ(ReadMember(scene, "Counter").error, "expected Type.member, got \"Counter\"");

    auto* counter = scene.CreateObject("A").AddComponent<Counter>();
    EXPECT_EQ(ReadMember(scene, "Counter.value").value, "0");
    EXPECT_TRUE(WriteMember(scene, "Counter.value", "7").ok);
    EXPECT_EQ(counter->value, 7);
    // A property's setter runs, as in play.
    EXPECT_EQ(WriteMember(scene, "Counter.limit", "-5").value, "0");
    EXPECT_FALSE(WriteMember(scene, "Counter.value", "seven").ok);
    EXPECT_EQ(ReadMember(scene, "Counter.nope").error, "Counter has no field \"nope\"");
    // The value is still 7, since the refused "seven" left it alone, so adding 3 returns 10.
    EXPECT_EQ(CallOperation(scene, "Counter.Add", {"3"}).value, "10");
    EXPECT_FALSE(CallOperation(scene, "Counter.Add", {}).ok);

    GameObject& b = scene.CreateObject("B");
    b.AddComponent<Counter>();
    // With two candidates the read is refused instead of picking one of them.
    EXPECT_EQ(ReadMember(scene, "Counter.value").error, "2 live instances of Counter");
    b.SetActive(false);  // inactive instances do not count
    EXPECT_TRUE(ReadMember(scene, "Counter.value").ok);
}

}  // namespace
