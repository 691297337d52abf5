#include "engine/java/JavaVibration.h"

#include "engine/java/JavaCall.h"

namespace engine::java {

void Vibrate(std::int64_t milliseconds) { CallStatic(kVibrationClass, "vibrate", milliseconds); }

}  // namespace engine::java
