#pragma once
// The portrait shapes the game is laid out for: 9:16 at its widest, 9:21 at its tallest. The width
// is what a screen keeps: a taller one sees more height of the world and of the UI, with no bars.
namespace engine {

inline constexpr int kShapeWidth = 9;
inline constexpr int kWidestShapeHeight = 16;
inline constexpr int kTallestShapeHeight = 21;

inline constexpr float kWidestAspect = static_cast<float>(kShapeWidth) / kWidestShapeHeight;
inline constexpr float kTallestAspect = static_cast<float>(kShapeWidth) / kTallestShapeHeight;

// Space at a screen's edges kept clear of notches and home bars, in screen pixels.
struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Insets&) const = default;
};

}  // namespace engine
