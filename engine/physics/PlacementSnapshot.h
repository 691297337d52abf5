#pragma once
// The local placements of a transform and all its parents as last seen, so that an unchanged
// chain is told apart cheaply, without composing world matrices.
#include "engine/scene/Transform.h"

#include <array>
#include <cstddef>

namespace engine {

class PlacementSnapshot {
public:
    // True when the chain is the same transforms with the same local placements as when taken.
    bool Matches(const Transform& transform) const;
    void Take(const Transform& transform);

private:
    struct Link {
        const Transform* transform;
        Vector3 position, angles, scale;
    };
    static constexpr std::size_t kMaxDepth = 8;  // deeper chains never match
    std::array<Link, kMaxDepth> links_{};
    std::size_t depth_ = 0;  // 0: nothing taken
};

}  // namespace engine
