#pragma once
// The part of a box that a radial fill shows, as a fan of triangles around the box's centre.
// Worked out in the unit box (0..1 on both axes, y up) so that a fill of a quarter shows a quarter
// of any rectangle; the caller maps the points onto its rectangle and its texture.
#include "engine/core/Math.h"

#include <array>

namespace engine {

struct FanOutline {
    // points[0] is the centre; triangles are (points[0], points[i], points[i + 1]).
    std::array<Vector2, 7> points{};
    int count = 0;
};

// `fillOrigin`: the sweep starts at the bottom (0), right (1), top (2) or left (3) edge.
FanOutline RadialFillOutline(int fillOrigin, bool clockwise, float fillAmount);

}  // namespace engine
