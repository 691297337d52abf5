#pragma once
// A colour as four floats from 0 to 1: red, green, blue and alpha.
#include <algorithm>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    // Linear blend from a to b; t is clamped to 0..1.
    static Color Lerp(const Color& a, const Color& b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    bool operator==(const Color&) const = default;
};

}  // namespace engine
