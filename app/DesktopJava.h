#pragma once
// The jvm build's desktop VM: the engine's Java classes and the simulated advertising SDK, with a
// desktop activity in the player's field, so that the Android ads client has an SDK to talk to.
// Every JNI call is checked (-Xcheck:jni).
namespace driftline {

// Throws when the VM cannot start (no JDK, or the jars are missing).
void StartDesktopJava();

// Says so on the console and gives true when the VM's JNI checker warned during the run: the
// run then fails, whatever else it did.
bool ReportJniWarnings();

}  // namespace driftline
