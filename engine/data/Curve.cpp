#include "engine/data/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Remainder of x / period in [0, period), also for negative x.
float PositiveMod(float x, float period) {
    const float r = std::fmod(x, period);
    return r < 0 ? r + period : r;
}

// Maps a time outside [first, last] into it by the side's wrap mode.
float Wrap(float time, float first, float last, WrapMode mode) {
    const float length = last - first;
    switch (mode) {
        case WrapMode::Clamp: return std::clamp(time, first, last);
        case WrapMode::Loop: return first + PositiveMod(time - first, length);
        case WrapMode::PingPong: {
            const float phase = PositiveMod(time - first, 2 * length);
            return first + (phase <= length ? phase : 2 * length - phase);
        }
    }
    return time;
}

// Cubic Hermite between two keys a.time < b.time; tangents are per second, so they scale by the
// segment's duration.
float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    const float duration = b.time - a.time;
    const float s = (time - a.time) / duration;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * duration * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * duration * b.inTangent;
}

}  // namespace

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const float first = keys.front().time;
    const float last = keys.back().time;
    // Keys at one instant have no range to wrap over: the curve is its end values.
    if (last <= first) return time < first ? keys.front().value : keys.back().value;
    if (time < first) time = Wrap(time, first, last, preWrap);
    if (time > last) time = Wrap(time, first, last, postWrap);

    // The segment whose right key is the first key later than `time`.
    const auto right = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    if (right == keys.end()) return keys.back().value;
    return Hermite(*(right - 1), *right, time);
}

float Curve::FirstTime() const { return keys.empty() ? 0 : keys.front().time; }

float Curve::LastTime() const { return keys.empty() ? 0 : keys.back().time; }

Curve Curve::Constant(float value) {
    Curve curve;
    curve.keys.push_back({0, value, 0, 0});
    return curve;
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    Curve curve;
    curve.keys.push_back({t0, v0, slope, slope});
    curve.keys.push_back({t1, v1, slope, slope});
    return curve;
}

}  // namespace engine
