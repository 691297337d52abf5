#include "engine/raster/RadialFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
// Where a ray from the centre at `degrees` (0 = right, counter-clockwise) leaves the unit box.
Vector2 EdgePoint(double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const double dx = std::cos(radians), dy = std::sin(radians);
    const double reach = 0.5 / std::max(std::abs(dx), std::abs(dy));
    return {static_cast<float>(0.5 + dx * reach), static_cast<float>(0.5 + dy * reach)};
}
}  // namespace

FanOutline RadialFillOutline(int fillOrigin, bool clockwise, float fillAmount) {
    FanOutline fan;
    const double amount = std::clamp(static_cast<double>(fillAmount), 0.0, 1.0);
    if (amount <= 0) return fan;

    static constexpr double kOriginAngle[] = {270, 0, 90, 180};  // bottom, right, top, left
    const double start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    const double sweep = amount * 360.0;
    const double direction = clockwise ? -1.0 : 1.0;

    fan.points[fan.count++] = {0.5f, 0.5f};
    fan.points[fan.count++] = EdgePoint(start);
    // The box's corners (at 45° + k·90°) that the sweep passes, in the order it passes them.
    const double toCorner = std::fmod(direction * (45.0 - start) + 720.0, 90.0);
    const double firstCorner = toCorner == 0 ? 90.0 : toCorner;
    for (double along = firstCorner; along < sweep - 1e-9; along += 90.0)
        fan.points[fan.count++] = EdgePoint(start + direction * along);
    fan.points[fan.count++] = EdgePoint(start + direction * sweep);
    return fan;
}

}  // namespace engine
