#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/physics/PlacementSnapshot.h"
#include "engine/scene/GameObject.h"

#include <box2d/box2d.h>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
namespace {

// A ray without an end is cast this far.
constexpr float kFarDistance = 1.0e6f;
// Half the side of the box whose overlapping fixtures a point query tests.
constexpr float kPointBox = 1.0e-4f;

std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? std::uint32_t{1} << layer : 0; }

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Box2D quietly turns a polygon it cannot hull into a unit box: only pass it polygons whose
// corners stay apart after its welding and that enclose area.
bool Buildable(const std::vector<b2Vec2>& corners) {
    const float weld = 0.5f * b2_linearSlop;
    for (std::size_t i = 0; i < corners.size(); ++i)
        for (std::size_t j = i + 1; j < corners.size(); ++j)
            if (b2DistanceSquared(corners[i], corners[j]) <= weld * weld) return false;
    float twiceArea = 0;
    for (std::size_t i = 0; i < corners.size(); ++i)
        twiceArea += b2Cross(corners[i], corners[(i + 1) % corners.size()]);
    return std::abs(twiceArea) > 2.0f * b2_epsilon;
}

}  // namespace

struct ColliderEntry {
    Collider2D* collider = nullptr;
    b2Body* body = nullptr;
    std::uint64_t order = 0;  // higher joined later, so lies on top
    ColliderShape shape;      // as last described by the collider
    std::vector<std::vector<Vector2>> pieces;  // convex split of a polygon shape
    PlacementSnapshot placement;  // of the object's chain when position, angle and scale were taken
    Vector2 position{0, 0};
    float angle = 0;  // degrees
    Vector2 scale{1, 1};
    std::uint32_t layerBit = 0;
    bool built = false;  // the first query builds it: fields are often set just after joining
};

struct PhysicsWorld::Impl {
    b2World world{b2Vec2(0, 0)};
    std::vector<std::unique_ptr<ColliderEntry>> entries;
    std::vector<std::unique_ptr<ColliderEntry>> parked;  // of disabled colliders, bodies disabled
    std::uint64_t nextOrder = 0;
    ColliderShape scratch;          // reused while looking for changed shapes
    std::vector<b2Vec2> corners;    // reused while building polygon fixtures
    bool proxiesChanged = false;    // a body was parked or revived since the last step
    int holdingStill = 0;           // HoldStill scopes alive
    bool syncedWhileStill = false;  // brought up to date inside them, with no collider joining or leaving since

    // Both lists can hold every collider, so parking and reviving during play allocate nothing.
    void RoomForEvery() {
        const std::size_t all = entries.size() + parked.size();
        for (auto* list : {&entries, &parked})
            if (list->capacity() < all) list->reserve(std::max(all, 2 * list->capacity()));
    }

    // Takes the entry of this collider out of `from`; null when it is not there.
    static std::unique_ptr<ColliderEntry> Take(std::vector<std::unique_ptr<ColliderEntry>>& from, const Collider2D& c) {
        const auto it = std::find_if(from.begin(), from.end(), [&](const auto& e) { return e->collider == &c; });
        if (it == from.end()) return nullptr;
        std::unique_ptr<ColliderEntry> taken = std::move(*it);
        from.erase(it);
        return taken;
    }

    static bool Visible(const ColliderEntry& e, std::uint32_t mask) {
        return (e.layerBit & mask) != 0 && !e.collider->gameObject().destroyPending();
    }

    void Split(ColliderEntry& e) {
        e.pieces.clear();
        if (e.shape.kind != ColliderShape::Kind::Polygon) return;
        if (!SplitIntoConvexPieces(e.shape.points, b2_maxPolygonVertices, e.pieces))
            Log::Warning("{}: {} outline encloses no area or crosses itself", e.collider->gameObject().path(),
                         e.collider->typeName());
    }

    void AddFixture(ColliderEntry& e, const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&e);
        def.filter.categoryBits = static_cast<uint16>(e.layerBit);  // Box2D keeps 16; queries test layerBit
        e.body->CreateFixture(&def);
    }

    void BuildFixtures(ColliderEntry& e) {
        while (b2Fixture* f = e.body->GetFixtureList()) e.body->DestroyFixture(f);
        const Vector2 s = e.scale;
        if (e.shape.kind == ColliderShape::Kind::Circle) {
            const float radius = e.shape.radius * std::max(std::abs(s.x), std::abs(s.y));
            if (!(radius > b2_linearSlop * 0.5f)) return;
            b2CircleShape circle;
            circle.m_p = ToB2(e.shape.center * s);
            circle.m_radius = radius;
            AddFixture(e, circle);
            return;
        }
        for (const auto& piece : e.pieces) {
            corners.clear();
            for (const Vector2 p : piece) corners.push_back(ToB2(p * s));
            if (!Buildable(corners)) continue;
            b2PolygonShape polygon;
            polygon.Set(corners.data(), static_cast<int32>(corners.size()));
            AddFixture(e, polygon);
        }
    }

    // Brings one collider's body up to date with its object; rebuilds only what changed.
    // Returns whether the body's broad-phase proxies moved or were made anew.
    bool Sync(ColliderEntry& e) {
        Collider2D& c = *e.collider;
        const Transform& t = c.gameObject().transform();
        bool rebuild = false;
        c.DescribeShape(scratch);
        if (!e.built || scratch != e.shape) {
            std::swap(scratch, e.shape);
            Split(e);
            rebuild = true;
        }
        const bool placed = e.built && e.placement.Matches(t);
        const Vector2 scale = placed ? e.scale : Vector2(t.lossyScale());
        if (scale != e.scale) {
            e.scale = scale;
            rebuild = true;
        }
        const std::uint32_t bit = LayerBit(c.gameObject().layer);
        if (bit != e.layerBit) {
            e.layerBit = bit;
            rebuild = true;  // the fixtures carry the layer
        }
        if (rebuild) BuildFixtures(e);
        bool moved = rebuild;
        if (!placed) {
            e.placement.Take(t);
            const Vector2 position(t.position());
            const float angle = t.worldAngleZ();
            if (!e.built || position != e.position || angle != e.angle) {
                e.position = position;
                e.angle = angle;
                e.body->SetTransform(ToB2(position), glm::radians(angle));
                moved = true;
            }
        }
        e.built = true;
        return moved;
    }

    ColliderEntry* TopmostAt(Vector2 point, std::uint32_t mask) {
        // Box2D's overlap tests read a NaN as inside everything.
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
        struct Query : b2QueryCallback {
            b2Vec2 point;
            std::uint32_t mask;
            ColliderEntry* best = nullptr;
            bool ReportFixture(b2Fixture* fixture) override {
                auto* e = reinterpret_cast<ColliderEntry*>(fixture->GetUserData().pointer);
                if (Visible(*e, mask) && (!best || e->order > best->order) && fixture->TestPoint(point)) best = e;
                return true;
            }
        } query;
        query.point = ToB2(point);
        query.mask = mask;
        b2AABB box;
        box.lowerBound = ToB2(point - Vector2(kPointBox));
        box.upperBound = ToB2(point + Vector2(kPointBox));
        world.QueryAABB(&query, box);
        return query.best;
    }
};

PhysicsWorld::PhysicsWorld(Engine&) : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& e : impl_->entries) e->collider->world_ = nullptr;
    for (auto& e : impl_->parked) e->collider->parkedIn_ = nullptr;
}

Physics2D::HoldStill::HoldStill(PhysicsWorld& world) : world_(world) { ++world_.impl_->holdingStill; }

Physics2D::HoldStill::~HoldStill() {
    if (--world_.impl_->holdingStill == 0) world_.impl_->syncedWhileStill = false;
}

void PhysicsWorld::Add(Collider2D& collider) {
    impl_->syncedWhileStill = false;
    if (collider.world_) return;
    if (collider.parkedIn_ == this) {
        if (std::unique_ptr<ColliderEntry> revived = Impl::Take(impl_->parked, collider)) {
            // Joins anew, so it lies on top as a new collider would; its shape is checked on the next query.
            revived->order = ++impl_->nextOrder;
            revived->body->SetEnabled(true);
            impl_->proxiesChanged = true;
            impl_->entries.push_back(std::move(revived));
            collider.parkedIn_ = nullptr;
            collider.world_ = this;
            return;
        }
    }
    auto owned = std::make_unique<ColliderEntry>();
    owned->collider = &collider;
    owned->order = ++impl_->nextOrder;
    b2BodyDef def;
    def.type = b2_staticBody;
    owned->body = impl_->world.CreateBody(&def);
    impl_->entries.push_back(std::move(owned));
    impl_->RoomForEvery();
    collider.world_ = this;
}

void PhysicsWorld::Remove(Collider2D& collider) {
    impl_->syncedWhileStill = false;
    collider.world_ = nullptr;
    std::unique_ptr<ColliderEntry> entry = Impl::Take(impl_->entries, collider);
    if (!entry) return;
    // One never queried is built now, while it is loaded, so enabling it later builds nothing.
    if (!entry->built) impl_->Sync(*entry);
    entry->body->SetEnabled(false);  // out of every query until enabled again
    impl_->proxiesChanged = true;
    impl_->parked.push_back(std::move(entry));
    collider.parkedIn_ = this;
}

void PhysicsWorld::Forget(Collider2D& collider) {
    impl_->syncedWhileStill = false;
    std::unique_ptr<ColliderEntry> entry = Impl::Take(impl_->entries, collider);
    if (!entry) entry = Impl::Take(impl_->parked, collider);
    if (entry) impl_->world.DestroyBody(entry->body);
    collider.world_ = nullptr;
    collider.parkedIn_ = nullptr;
}

void PhysicsWorld::Sync() {
    if (impl_->holdingStill > 0) {
        if (impl_->syncedWhileStill) return;
        impl_->syncedWhileStill = true;
    }
    bool moved = false;
    for (auto& e : impl_->entries) moved = impl_->Sync(*e) || moved;
    // Box2D keeps every moved or new proxy in a buffer that only a step empties; this world is
    // only queried, so a step of no time lets them go (static bodies make no contacts).
    if (moved || std::exchange(impl_->proxiesChanged, false)) impl_->world.Step(0, 0, 0);
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
    Sync();
    ColliderEntry* e = impl_->TopmostAt(point, static_cast<std::uint32_t>(layerMask));
    return e ? e->collider : nullptr;
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    Sync();
    const auto mask = static_cast<std::uint32_t>(layerMask);
    RaycastHit2D hit;
    const bool zeroLength = !(distance > 0) || direction == Vector2(0, 0);
    if (ColliderEntry* inside = impl_->TopmostAt(origin, mask)) {
        hit.collider = inside->collider;
        hit.point = origin;
        hit.normal = zeroLength ? Vector2(0, 0) : -glm::normalize(direction);
        return hit;
    }
    // Box2D asserts on a ray it cannot measure.
    if (zeroLength || !std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(direction.x) ||
        !std::isfinite(direction.y))
        return hit;

    const Vector2 unit = glm::normalize(direction);
    const float length = std::isfinite(distance) ? distance : kFarDistance;
    struct Cast : b2RayCastCallback {
        std::uint32_t mask;
        ColliderEntry* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 2;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n, float f) override {
            auto* e = reinterpret_cast<ColliderEntry*>(fixture->GetUserData().pointer);
            if (!Impl::Visible(*e, mask)) return -1;  // ignore this fixture, keep the ray as it is
            if (f < fraction || (f == fraction && e->order > best->order)) {
                best = e, point = p, normal = n, fraction = f;
            }
            return f;  // only nearer fixtures matter from now on
        }
    } cast;
    cast.mask = mask;
    impl_->world.RayCast(&cast, ToB2(origin), ToB2(origin + unit * length));
    if (!cast.best) return hit;
    hit.collider = cast.best->collider;
    hit.point = FromB2(cast.point);
    hit.normal = FromB2(cast.normal);
    hit.fraction = cast.fraction;
    hit.distance = cast.fraction * length;
    return hit;
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->entries.size(); }

}  // namespace engine
