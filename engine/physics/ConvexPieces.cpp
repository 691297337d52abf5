/*
 * Cuts an outline into convex pieces by ear clipping. The outline is first cleaned of flat corners
 * and turned counter-clockwise, because the later tests read a positive turn as a convex corner. A
 * small convex outline is then passed on whole; otherwise triangles are cut until three corners
 * remain.
 */
#include "engine/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of the triangle a, b, c: positive when it turns left.
float Turn(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Sums the cross products of successive corners; the sign gives the winding, positive for
// counter-clockwise.
float SignedArea(const std::vector<Vector2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

// Drops repeated corners and corners that lie on the line through their neighbours.
void RemoveFlatCorners(std::vector<Vector2>& p, float tolerance) {
    // Removing one corner can make its neighbours flat, so passes repeat until one removes
    // nothing.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const Vector2 prev = p[(i + p.size() - 1) % p.size()], next = p[(i + 1) % p.size()];
            if (std::abs(Turn(prev, p[i], next)) <= tolerance) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
}

bool InsideOrOnTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
    return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
}

}  // namespace

bool SplitIntoConvexPieces(std::span<const Vector2> outline, std::size_t maxCorners,
                           std::vector<std::vector<Vector2>>& pieces) {
    std::vector<Vector2> p(outline.begin(), outline.end());
    float extent = 0;
    for (const Vector2 v : p) extent = std::max({extent, std::abs(v.x), std::abs(v.y)});
    // Turn yields an area, so the tolerance grows with the square of the largest coordinate: an
    // extent of 10 gives 1e-4. The inner floor keeps it above zero for tiny outlines.
    const float tolerance = 1e-6f * std::max(extent * extent, 1e-6f);

    RemoveFlatCorners(p, tolerance);
    if (p.size() < 3) return false;
    const float area = SignedArea(p);
    if (std::abs(area) <= tolerance) return false;
    if (area < 0) std::reverse(p.begin(), p.end());

    bool convex = true;
    for (std::size_t i = 0; i < p.size() && convex; ++i)
        convex = Turn(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) > 0;
    // A convex outline with too many corners goes on to ear clipping: 10 corners against a limit
    // of 8 become triangles.
    if (convex && p.size() <= maxCorners) {
        pieces.push_back(std::move(p));
        return true;
    }

    while (p.size() > 3) {
        bool cut = false;
        for (std::size_t i = 0; i < p.size() && !cut; ++i) {
            const std::size_t ia = (i + p.size() - 1) % p.size(), ic = (i + 1) % p.size();
            const Vector2 a = p[ia], b = p[i], c = p[ic];
            const float turn = Turn(a, b, c);
            if (std::abs(turn) <= tolerance) {  // a corner left flat by an earlier cut
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                cut = true;
                break;
            }
            if (turn < 0) continue;  // a reflex corner is never an ear
            bool blocked = false;
            for (std::size_t j = 0; j < p.size() && !blocked; ++j) {
                if (j == ia || j == i || j == ic) continue;
                // A corner at the same place as one of the triangle's would count as on its edge
                // and block the ear, so it is passed over.
                if (p[j] == a || p[j] == b || p[j] == c) continue;
                blocked = InsideOrOnTriangle(a, b, c, p[j]);
            }
            if (blocked) continue;
            pieces.push_back({a, b, c});
            // Dropping the ear's tip leaves a smaller outline with the same winding, and the
            // search restarts from its first corner.
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) return false;  // no ear left: the outline crosses itself
    }
    if (p.size() == 3 && Turn(p[0], p[1], p[2]) > tolerance) pieces.push_back(std::move(p));
    return true;
}

}  // namespace engine
