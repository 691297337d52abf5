#pragma once
// The phone's vibrator through the Java side: com.driftline.engine.Vibration.vibrate(long).
// A phone build's back end calls it where SDL finds no haptic device of its own.
#include <cstdint>

namespace engine::java {

inline constexpr const char* kVibrationClass = "com.driftline.engine.Vibration";

// Throws JavaError when the class is missing from the VM.
void Vibrate(std::int64_t milliseconds);

}  // namespace engine::java
