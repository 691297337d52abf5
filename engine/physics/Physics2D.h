#pragma once
// Point and ray queries against every active collider. A layer mask has bit n set for layer n;
// -1 sees every layer, -257 every layer but 8. Where several colliders qualify, the one that
// joined the world last (the topmost) wins.
#include "engine/core/Math.h"

#include <limits>

namespace engine {

class Collider2D;
class PhysicsWorld;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null: nothing was hit
    Vector2 point{0, 0};
    Vector2 normal{0, 0};
    float distance = 0;
    float fraction = 0;  // of the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int AllLayers = -1;

    // The collider under a world point, or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    // The first collider along the ray. A ray that starts inside a collider hits it at distance 0;
    // a zero direction or distance makes this the point query at `origin`.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = AllLayers);

    // While one lives, its maker promises that nothing moves, turns or changes shape: the first
    // query brings the world up to date and later ones trust it (colliders that join or leave
    // still count). For several queries in a row with nothing done between them.
    class HoldStill {
    public:
        HoldStill();  // the current engine's world
        explicit HoldStill(PhysicsWorld& world);
        ~HoldStill();
        HoldStill(const HoldStill&) = delete;
        HoldStill& operator=(const HoldStill&) = delete;

    private:
        PhysicsWorld& world_;
    };
};

}  // namespace engine
