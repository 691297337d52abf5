#pragma once
// The jvm build's desktop VM: the engine's Java classes and the simulated advertising SDK, with a
// desktop activity in the player's field, so that the Android ads client has an SDK to talk to.
namespace driftline {

// Throws when the VM cannot start (no JDK, or the jars are missing).
void StartDesktopJava();

}  // namespace driftline
