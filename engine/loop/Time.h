#pragma once
// Game time as the frame loop advances it. Read anywhere; written only by the loop.
namespace engine::Time {
float deltaTime();               // duration of the current frame, in seconds
double time();                   // game time at the start of the current frame
double realtimeSinceStartup();   // wall-clock seconds since launch
unsigned long long frameCount(); // frames begun so far

// Used by the loop (and tests) only.
void Reset();
void BeginFrame(float deltaSeconds);
void SetRealtimeSource(double (*now)());
}  // namespace engine::Time
