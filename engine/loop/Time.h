#pragma once
// The current engine's game time (see Engine::Current): conveniences for components, which run
// inside their engine's frame.
namespace engine::Time {
float deltaTime();               // duration of the current frame, in seconds
double time();                   // game time at the start of the current frame
double realtimeSinceStartup();   // seconds since launch (game time in headless runs)
unsigned long long frameCount(); // frames begun so far
}  // namespace engine::Time
