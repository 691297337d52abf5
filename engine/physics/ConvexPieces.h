#pragma once
// Splits a simple polygon into convex pieces of at most `maxCorners` corners: the polygon itself
// when it is convex and small enough, else triangles cut off one ear at a time.
#include "engine/core/Math.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// Counter-clockwise pieces are appended to `pieces`. Returns false when the outline encloses no
// area, or when no ear can be cut (an outline that crosses itself); pieces found so far are kept.
bool SplitIntoConvexPieces(std::span<const Vector2> outline, std::size_t maxCorners,
                           std::vector<std::vector<Vector2>>& pieces);

}  // namespace engine
