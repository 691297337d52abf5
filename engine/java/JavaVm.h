#pragma once
// The Java VM the bridge talks to. A process has at most one, for its whole life: on Android the
// one SDL's glue hands over, on the desktop one the engine starts with the program's class path.
#include <string>
#include <vector>

namespace engine::java {

struct DesktopVmSettings {
    std::string classPath;             // jars and folders, joined by ':'
    std::vector<std::string> options;  // further VM options, e.g. "-Xcheck:jni"
};

// Starts the desktop VM. Throws when one already runs or the VM cannot start, or when the class
// path lacks the engine's own Java classes.
void StartDesktopVm(const DesktopVmSettings& settings);

// Android: takes the JavaVM* that the activity's glue reports (SDL_AndroidGetJNIEnv's VM).
void AdoptVm(void* javaVm);

bool VmRunning();

// Warnings the VM's JNI checker (-Xcheck:jni) has printed so far in this process; a run that
// ends with any has a fault in its JNI calls and must fail.
int JniWarnings();

}  // namespace engine::java
