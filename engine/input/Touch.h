#pragma once
// Touches as the back end reports them and as the game reads them. Positions are screen pixels
// with the origin at the bottom left.
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One change of one finger, pushed by the back end (or a script) between frames.
struct TouchEvent {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;  // Began, Moved, Ended or Canceled
    Vector2 position{0, 0};
    bool operator==(const TouchEvent&) const = default;
};

// A finger as it stands in the current frame.
struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
