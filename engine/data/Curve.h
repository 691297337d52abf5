#pragma once
// Editor curves: keyframes joined by cubic Hermite segments, with a wrap mode on each side.
#include <vector>

namespace engine {

// How a curve continues outside its keys.
enum class WrapMode { Clamp, Loop, PingPong };

// Tangents are slopes in value per second.
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class Curve {
public:
    std::vector<Keyframe> keys;          // sorted by time
    WrapMode preWrap = WrapMode::Clamp;  // before the first key
    WrapMode postWrap = WrapMode::Clamp; // after the last key

    // No keys: 0; one key: its value, at any time.
    float Evaluate(float time) const;
    // Times of the first and last key; 0 when empty.
    float FirstTime() const;
    float LastTime() const;

    static Curve Constant(float value);
    // A straight line through both points; tangents are set to its slope.
    static Curve Linear(float t0, float v0, float t1, float v1);
};

}  // namespace engine
