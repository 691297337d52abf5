/*
 * Reads each value from the current engine's clock, so a call outside a frame and any EngineScope
 * throws std::logic_error.
 */
#include "engine/loop/Time.h"

#include "engine/loop/Engine.h"

namespace engine::Time {
float deltaTime() { return Engine::Current().clock().deltaTime(); }
double time() { return Engine::Current().clock().time(); }
double realtimeSinceStartup() { return Engine::Current().clock().realtimeSinceStartup(); }
unsigned long long frameCount() { return Engine::Current().clock().frameCount(); }
}  // namespace engine::Time
