/*
 * Forwards each call to the random source of the current engine, so a frame or an EngineScope must
 * be active.
 */
#include "engine/loop/Random.h"

#include "engine/loop/Engine.h"

namespace engine::Random {
void Seed(std::uint64_t seed) { Engine::Current().random().Seed(seed); }
int Range(int min, int maxExclusive) { return Engine::Current().random().Range(min, maxExclusive); }
float Range(float min, float max) { return Engine::Current().random().Range(min, max); }
}  // namespace engine::Random
