// Point and ray queries: layer masks, exact shapes, colliders following their objects, joining
// and leaving the world, and the topmost of several colliders.
#include "engine/core/Log.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {
using namespace engine;

// Tests build colliders through the helpers and identify what a query found by the name of its
// object, so names within one test need to be distinct wherever two colliders could be confused.
struct PhysicsTest : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    Scene& scene = engine.scene();

    // The size is set after AddComponent, when the collider already exists with its default shape,
    // so even the first query depends on later edits being noticed. With no parent given, the
    // object is created at the top of the scene.
    BoxCollider2D* Box(const std::string& name, Vector2 at, Vector2 size = {1, 1}, int layer = 0,
                       GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent);
        o.layer = layer;
        o.transform().localPosition = Vector3(at, 0);
        auto* box = o.AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
    PolygonCollider2D* Polygon(const std::string& name, std::vector<Vector2> points) {
        auto* polygon = scene.CreateObject(name).AddComponent<PolygonCollider2D>();
        polygon->points = std::move(points);
        return polygon;
    }
    // The default mask of -1 has every bit set and so sees all layers. A query that finds no
    // collider returns null, which becomes "nothing" here so that it can be compared like a name.
    static std::string NameAt(Vector2 point, int mask = -1) {
        Collider2D* c = Physics2D::OverlapPoint(point, mask);
        return c ? c->gameObject().name : "nothing";
    }
};

TEST_F(PhysicsTest, LayerMaskSeesOnlyItsLayers) {
    Box("Floor", {0, 0}, {4, 4}, 0);
    Box("Ignored", {0, 0}, {4, 4}, 8);  // joined last, so on top where both are seen
    Box("High", {10, 0}, {4, 4}, 20);

    EXPECT_EQ(NameAt({0, 0}), "Ignored");
    // -257 is ~(1 << 8): every bit is set except that of layer 8, so the query looks through
    // "Ignored" to the floor beneath.
    EXPECT_EQ(NameAt({0, 0}, -257), "Floor");
    EXPECT_EQ(NameAt({0, 0}, 1 << 8), "Ignored");
    EXPECT_EQ(NameAt({0, 0}, 1 << 3), "nothing");
    // Layers above 15 do not fit Box2D's category bits but must still be told apart.
    EXPECT_EQ(NameAt({10, 0}, 1 << 20), "High");
    // Layer 20 cut down to 16 bits would wrap round to 4, so a hit here would mean that the two
    // layers are being mixed up.
    EXPECT_EQ(NameAt({10, 0}, 1 << 4), "nothing");
}

TEST_F(PhysicsTest, LayerChangedAfterJoiningIsSeenByTheNextQuery) {
    BoxCollider2D* box = Box("Crate", {0, 0});
    // The layer is a plain field whose assignment notifies nobody, so the query itself has to
    // compare it with what the world last saw. The change is tried both ways, out of the mask and
    // back into it.
    box->gameObject().layer = 8;
    EXPECT_EQ(NameAt({0, 0}, -257), "nothing");
    box->gameObject().layer = 2;
    EXPECT_EQ(NameAt({0, 0}, -257), "Crate");
}

TEST_F(PhysicsTest, PolygonsAreTestedByTheirOutlineNotTheirBounds) {
    // The slanted side runs along x + y = 4. The point (2.1, 2.1) sums to 4.2 and is just outside
    // it, though well within the bounding box.
    Polygon("Triangle", {{0, 0}, {4, 0}, {0, 4}});
    // An L whose notch (x and y above 1) lies inside its bounding box.
    Polygon("Ell", {{10, 0}, {13, 0}, {13, 1}, {11, 1}, {11, 3}, {10, 3}});
    Polygon("Clockwise", {{10, 10}, {10, 13}, {11, 13}, {11, 11}, {13, 11}, {13, 10}});  // the same L
    // A twelve-pointed star: more corners than one Box2D polygon holds, and concave.
    std::vector<Vector2> star;
    // Corners lie 15 degrees apart and alternate between radius 3 and radius 1, so the tips are at
    // even steps and the notches at odd ones.
    for (int i = 0; i < 24; ++i) {
        const float angle = static_cast<float>(i) * 3.14159265f / 12.0f;
        const float r = i % 2 == 0 ? 3.0f : 1.0f;
        star.push_back(Vector2(20 + r * std::cos(angle), r * std::sin(angle)));
    }
    Polygon("Star", star);

    // The last star point lies at radius 2.5 in the direction of 15 degrees (cosine 0.966, sine
    // 0.259). That is a notch of radius 1, so it is outside although it is nearer the centre than
    // the tips are.
    struct Case {
        Vector2 point;
        const char* found;
    } cases[] = {
        {{1, 1}, "Triangle"},   {{3, 3}, "nothing"},   {{3.9f, 0.05f}, "Triangle"}, {{2.1f, 2.1f}, "nothing"},
        {{12.5f, 0.5f}, "Ell"}, {{10.5f, 2.5f}, "Ell"}, {{12, 2}, "nothing"},
        {{12.5f, 10.5f}, "Clockwise"}, {{10.5f, 12.5f}, "Clockwise"}, {{12, 12}, "nothing"},
        {{20, 0}, "Star"},      {{22.8f, 0}, "Star"},   {{20 + 2.5f * 0.966f, 2.5f * 0.259f}, "nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(NameAt(c.point), c.found) << c.point.x << ", " << c.point.y;
}

TEST_F(PhysicsTest, DegenerateOutlinesCoverNothing) {
    // Recording starts before the shapes are made, so a warning is caught whether it comes when a
    // collider joins or at the first query. Clearing drops lines left from earlier.
    Log::StartRecording();
    Log::ClearRecorded();
    // Three ways to have no area: corners on one line, too few corners, and a box without width.
    Polygon("Line", {{0, 0}, {1, 0}, {2, 0}});
    Polygon("Pair", {{5, 5}, {6, 6}});
    Box("Flat", {10, 0}, {0, 2});
    auto* dot = scene.CreateObject("Dot").AddComponent<CircleCollider2D>();
    dot->radius = 0;

    // Box2D would stand in a unit box for an outline it cannot hull.
    for (Vector2 p : {Vector2(0.5f, 0.5f), Vector2(1, 0), Vector2(5.5f, 5.5f), Vector2(10, 0), Vector2(0.2f, -0.2f)})
        EXPECT_EQ(NameAt(p), "nothing") << p.x << ", " << p.y;
    Log::StopRecording();
    // One warning for each outline without area (a circle of radius 0 is merely empty).
    std::vector<std::string> warned;
    // The text before the first colon is taken as the object's name. The comparison is exact, so a
    // warning repeated by each of the five queries would fail the test as surely as a missing one.
    for (const LogLine& line : Log::Recorded())
        if (line.level == LogLevel::Warning) warned.push_back(line.text.substr(0, line.text.find(':')));
    EXPECT_EQ(warned, (std::vector<std::string>{"Line", "Pair", "Flat"}));
}

TEST_F(PhysicsTest, ColliderFollowsItsObject) {
    BoxCollider2D* box = Box("Crate", {0, 0}, {1, 1});
    ASSERT_EQ(NameAt({0, 0}), "Crate");

    // No frame runs between this move and the queries, so a query has to bring the collider up to
    // date itself.
    box->transform().localPosition = {5, 5, 0};
    EXPECT_EQ(NameAt({0, 0}), "nothing");
    EXPECT_EQ(NameAt({5, 5}), "Crate");

    // A parent's move, turn and scale reach a child's collider too.
    GameObject& parent = scene.CreateObject("Parent");
    // The bar is long and thin so that a turn shows: a point 1.5 from its centre is covered along
    // its length (half of it is 2) but not across it (half is 0.25).
    BoxCollider2D* bar = Box("Bar", {0, 0}, {4, 0.5f}, 0, &parent);
    parent.transform().localPosition = {20, 0, 0};
    EXPECT_EQ(NameAt({21.5f, 0}), "Bar");
    parent.transform().localEulerAngles.z = 90;
    EXPECT_EQ(NameAt({21.5f, 0}), "nothing");
    EXPECT_EQ(NameAt({20, 1.5f}), "Bar");
    // Doubles the half length to 4, so the point 3.5 above the centre is now covered.
    parent.transform().localScale = {2, 2, 1};
    EXPECT_EQ(NameAt({20, 3.5f}), "Bar");

    // A shape edited after joining is rebuilt.
    bar->size = {8, 0.5f};
    // The new half length of 4 is doubled by the parent's scale to 8, which takes in a point 7.5
    // away.
    EXPECT_EQ(NameAt({20, 7.5f}), "Bar");

    // Re-parenting without keeping the world place moves it under the new parent.
    box->gameObject().SetParent(&parent, false);
    EXPECT_EQ(NameAt({5, 5}), "nothing");
    // The crate keeps its local (5, 5). The parent scales that to (10, 10), turns it by 90 degrees
    // to (-10, 10) and moves it by 20 along x, giving (10, 10).
    EXPECT_EQ(NameAt({10, 10}), "Crate");
}

// A caller that holds the world still gets its first query brought up to date and later ones
// answered from it; colliders joining or leaving still count, and moves show once it lets go.
TEST_F(PhysicsTest, HeldStillTheWorldIsUpdatedOnceThenTrusted) {
    PhysicsWorld& world = engine.Get<PhysicsWorld>();
    BoxCollider2D* box = Box("Crate", {0, 0});
    ASSERT_EQ(NameAt({0, 0}), "Crate");
    box->transform().localPosition = {5, 0, 0};  // moved before the hold: the first query sees it
    {
        const Physics2D::HoldStill still{world};
        EXPECT_EQ(NameAt({5, 0}), "Crate");
        box->transform().localPosition = {9, 0, 0};  // breaks the promise: not seen while held
        EXPECT_EQ(NameAt({9, 0}), "nothing");
        Box("Barrel", {20, 0});  // joining brings the world up to date again
        EXPECT_EQ(NameAt({20, 0}), "Barrel");
        EXPECT_EQ(NameAt({9, 0}), "Crate");
        box->transform().localPosition = {12, 0, 0};
    }
    EXPECT_EQ(NameAt({12, 0}), "Crate");
}

// The world is only queried, never stepped: moving a collider again and again must not leave
// anything behind (the broad phase once kept every move until the end of the session).
TEST_F(PhysicsTest, MovingAColliderKeepsNoMemoryPerMove) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator does not report through mallinfo2";
#endif
    BoxCollider2D* box = Box("Crate", {0, 0}, {1, 1});
    Box("Floor", {0, -2}, {10, 1});
    auto move = [&](int times) {
        // The position cycles through 0 to 6, so each step after the first is a real move while
        // the colliders stay within a small area. The query after each move makes the world take
        // it in; moves without queries might never reach the broad phase.
        for (int i = 0; i < times; ++i) {
            box->transform().localPosition = {static_cast<float>(i % 7), 0, 0};
            ASSERT_EQ(NameAt({static_cast<float>(i % 7), 0}), "Crate");
        }
    };
    // In use from the heap and from blocks mapped on their own (large ones).
    auto inUse = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    move(1000);  // the world's own buffers reach their working size
    // Measured only after the warm-up, since buffers that grow once to their working size are not
    // a leak.
    const std::size_t before = inUse();
    move(200000);
    const std::size_t after = inUse();
    // 64 KiB over 200,000 moves is about a third of a byte per move: enough room for stray
    // allocations, but even one byte kept per move would go over it.
    EXPECT_LT(after, before + 64 * 1024) << "the heap grew by " << after - before << " bytes over 200,000 moves";
}

TEST_F(PhysicsTest, ScaleOfAParentGrowsShapesAndOffsets) {
    GameObject& parent = scene.CreateObject("Parent");
    // The axes scale differently, so a shape that used the wrong one would show.
    parent.transform().localScale = {2, 3, 1};
    // Offset and size are both scaled: the centre lands at (2, 0) and the half sizes become 1 and
    // 1.5, so the box spans x from 1 to 3 and y from -1.5 to 1.5.
    Box("Box", {0, 0}, {1, 1}, 0, &parent)->offset = {1, 0};
    GameObject& round = scene.CreateObject("Round", &parent);
    round.transform().localPosition = {10, 0, 0};  // 20 in the world
    // A circle stays a circle under uneven scale: the larger factor, 3, makes the radius 3, so it
    // reaches from 17 to 23 along x.
    round.AddComponent<CircleCollider2D>()->radius = 1;

    struct Case {
        Vector2 point;
        const char* found;
    } cases[] = {
        {{2, 0}, "Box"},       {{2.9f, 1.4f}, "Box"},   {{3.1f, 0}, "nothing"}, {{2, 1.6f}, "nothing"},
        {{0.5f, 0}, "nothing"},  // the offset is scaled as well
        {{22.9f, 0}, "Round"}, {{20, 2.9f}, "Round"},  // the larger scale axis sets the radius
        {{23.1f, 0}, "nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(NameAt(c.point), c.found) << c.point.x << ", " << c.point.y;

    parent.transform().localScale = {0, 0, 1};  // a vanished shape covers nothing
    EXPECT_EQ(NameAt({0, 0}), "nothing");
    EXPECT_EQ(NameAt({0.001f, 0}), "nothing");
}

TEST_F(PhysicsTest, InactiveDisabledAndDestroyedCollidersAreNotFound) {
    struct Case {
        const char* how;
        // An empty rejoin marks the ways of leaving that cannot be undone; the loop tests for it
        // before calling.
        std::function<void(PhysicsTest&, BoxCollider2D&)> leave, rejoin;
    } cases[] = {
        {"object deactivated", [](PhysicsTest&, BoxCollider2D& b) { b.gameObject().SetActive(false); },
         [](PhysicsTest&, BoxCollider2D& b) { b.gameObject().SetActive(true); }},
        {"parent deactivated", [](PhysicsTest&, BoxCollider2D& b) { b.gameObject().parent()->SetActive(false); },
         [](PhysicsTest&, BoxCollider2D& b) { b.gameObject().parent()->SetActive(true); }},
        {"collider disabled", [](PhysicsTest&, BoxCollider2D& b) { b.SetEnabled(false); },
         [](PhysicsTest&, BoxCollider2D& b) { b.SetEnabled(true); }},
        {"object destroyed", [](PhysicsTest& t, BoxCollider2D& b) { t.scene.Destroy(b.gameObject()); }, nullptr},
        {"parent destroyed", [](PhysicsTest& t, BoxCollider2D& b) { t.scene.Destroy(*b.gameObject().parent()); },
         nullptr},
    };
    for (const auto& c : cases) {
        GameObject& parent = scene.CreateObject("Parent");
        BoxCollider2D* box = Box("Crate", {0, 0}, {1, 1}, 0, &parent);
        c.leave(*this, *box);
        // Asked before any frame has run, so a collider must vanish from queries at the moment of
        // the change, also when its object is only being destroyed.
        EXPECT_EQ(NameAt({0, 0}), "nothing") << c.how;
        engine.Frame();
        EXPECT_EQ(NameAt({0, 0}), "nothing") << c.how << ", a frame later";
        if (c.rejoin) {
            c.rejoin(*this, *box);
            EXPECT_EQ(NameAt({0, 0}), "Crate") << c.how << ", undone";
            // Clears away what the undone cases brought back. In the destroyed cases the collider
            // is gone already.
            scene.Destroy(parent);
            engine.Frame();
        }
        // The count must return to zero, and not merely the query result: all cases use the same
        // spot, so a collider left over would also be found by the next one.
        EXPECT_EQ(engine.Get<PhysicsWorld>().colliderCount(), 0u) << c.how;
    }
}

// A disabled collider's body is kept for when it is enabled again: whatever changed meanwhile
// must show, whether or not it had been queried before it was disabled.
TEST_F(PhysicsTest, ChangesWhileDisabledShowOnceEnabledAgain) {
    struct Case {
        const char* what;
        std::function<void(BoxCollider2D&)> change;
        // For "moved", notAt is the place the box has left. In the other cases it is a point that
        // the changed box does not cover, so a shape grown in the wrong direction is noticed.
        Vector2 foundAt, notAt;
        int mask;
    } cases[] = {
        {"moved", [](BoxCollider2D& b) { b.transform().localPosition = {5, 0, 0}; }, {5, 0}, {0, 0}, -1},
        {"resized", [](BoxCollider2D& b) { b.size = {6, 1}; }, {2.5f, 0}, {0, 2}, -1},
        {"parent scaled", [](BoxCollider2D& b) { b.gameObject().parent()->transform().localScale = {4, 1, 1}; },
         {1.5f, 0}, {0, 1}, -1},
        {"layer changed", [](BoxCollider2D& b) { b.gameObject().layer = 3; }, {0, 0}, {9, 9}, 1 << 3},
    };
    // A collider switched off before any query may not yet have been brought up to date by one, so
    // both histories are tried with each change.
    for (const bool queriedBefore : {true, false}) {
        for (const auto& c : cases) {
            GameObject& parent = scene.CreateObject("Parent");
            BoxCollider2D* box = Box("Crate", {0, 0}, {1, 1}, 0, &parent);
            const std::string how = std::string(c.what) + (queriedBefore ? ", queried before" : ", never queried");
            if (queriedBefore) {
                EXPECT_EQ(NameAt({0, 0}), "Crate") << how;
            }
            // Switches the collider off through its parent, so the child's own active flag is
            // never touched.
            parent.SetActive(false);
            c.change(*box);
            // Asks at the place where the changed box will be, which shows that a change made
            // while it is off does not bring it back early.
            EXPECT_EQ(NameAt(c.foundAt, c.mask), "nothing") << how << ", while disabled";
            parent.SetActive(true);
            EXPECT_EQ(NameAt(c.foundAt, c.mask), "Crate") << how;
            EXPECT_EQ(NameAt(c.notAt, c.mask), "nothing") << how;
            scene.Destroy(parent);
            engine.Frame();
            EXPECT_EQ(engine.Get<PhysicsWorld>().colliderCount(), 0u) << how;
        }
    }
}

TEST_F(PhysicsTest, TheColliderThatJoinedLastIsOnTop) {
    // Below spans x from -1 to 1 and Above from -0.5 to 1.5. They overlap at 0.2, while -0.8
    // belongs to Below alone.
    BoxCollider2D* below = Box("Below", {0, 0}, {2, 2});
    Box("Above", {0.5f, 0}, {2, 2});
    EXPECT_EQ(NameAt({0.2f, 0}), "Above");
    EXPECT_EQ(NameAt({-0.8f, 0}), "Below");
    below->gameObject().SetActive(false);
    below->gameObject().SetActive(true);  // joins again, now on top
    EXPECT_EQ(NameAt({0.2f, 0}), "Below");
}

TEST_F(PhysicsTest, CollidersBuiltFromATemplateAnswerToTheirBaseType) {
    GameObject& wall = LoadTemplateText(scene, R"({
        "name": "Wall", "tag": "background", "layer": 3, "position": [0, 10, 0],
        "components": [{"type": "PolygonCollider2D", "offset": [1, 0], "points": [[0, 0], [2, 0], [0, 2]]}]
    })", "wall.json");
    // The component is registered as PolygonCollider2D but is looked up by the name of its base
    // type, which must match as well.
    ASSERT_NE(wall.GetComponent("Collider2D"), nullptr);
    // Position and offset put the triangle's corners at (1, 10), (3, 10) and (1, 12). The later
    // point (0.5, 10.5) would be covered if the offset were ignored.
    Collider2D* found = Physics2D::OverlapPoint({1.5f, 10.5f}, 1 << 3);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject().tag, "background");
    EXPECT_EQ(NameAt({0.5f, 10.5f}), "nothing");
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderAlongTheRay) {
    // Along the x axis, Hidden covers 1 to 2, Near 2.5 to 3.5 and Far 5.5 to 6.5. The mask -257
    // leaves Hidden out.
    Box("Near", {3, 0}, {1, 1});
    Box("Far", {6, 0}, {1, 1});
    Box("Hidden", {1.5f, 0}, {1, 1}, 8);

    // The direction has length 2 on purpose: the distance must come back in world units, 2.5, and
    // not as a multiple of the direction, which would be 1.25.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 100, -257);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Near");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);

    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject().name, "Hidden");
    // The ray ends at 2.4, just short of Near's face at 2.5.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f, -257));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 100, -1));
    // A NaN in the origin, direction or point must give an ordinary miss. Comparisons with NaN are
    // false, so a range check written the wrong way round would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {nan, 0}, 100, -1));
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}, 100, -1));
    EXPECT_EQ(NameAt({3, nan}), "nothing");
    // Starts beyond Near's far side at 3.5, so what lies behind the origin is not found.
    EXPECT_EQ(Physics2D::Raycast({4.5f, 0}, {1, 0}, 100, -1).collider->gameObject().name, "Far");

    // A ray that starts inside a collider hits it at once.
    hit = Physics2D::Raycast({6, 0.2f}, {0, 1}, 5, -1);
    // The origin (6, 0.2) lies within Far, so the hit is reported at distance 0 and not where the
    // ray would leave the box.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Far");
    EXPECT_EQ(hit.distance, 0);
}

TEST_F(PhysicsTest, ZeroLengthRayIsThePointQuery) {
    Box("Floor", {0, 0}, {1, 1}, 0);
    Box("Ignored", {0, 0}, {1, 1}, 8);
    // Three ways to get a ray without length: neither direction nor distance, a direction with
    // distance 0, and a distance with no direction to go in.
    for (auto [direction, distance] : {std::pair{Vector2(0, 0), 0.0f}, std::pair{Vector2(1, 0), 0.0f},
                                       std::pair{Vector2(0, 0), 5.0f}}) {
        RaycastHit2D hit = Physics2D::Raycast({0.2f, 0.2f}, direction, distance, -257);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name, "Floor");
        // The point is outside both boxes, whose edge is at 0.5. Even a distance of 5 must not
        // reach them when the direction is zero.
        EXPECT_FALSE(Physics2D::Raycast({0.7f, 0}, direction, distance, -1));
    }
}

}  // namespace
