#include "app/DesktopJava.h"

#include "engine/java/JavaCall.h"
#include "engine/java/JavaVm.h"

#include <iostream>

namespace driftline {

void StartDesktopJava() {
    engine::java::StartDesktopVm({DRIFTLINE_DESKTOP_CLASS_PATH, {"-Xcheck:jni"}});
    engine::java::CallStatic("com.driftline.engine.desktop.DesktopActivity", "install");
}

bool ReportJniWarnings() {
    const int warnings = engine::java::JniWarnings();
    if (warnings == 0) return false;
    std::cerr << "driftline: the Java VM's JNI checker warned " << warnings << " times; see its lines above\n";
    return true;
}

}  // namespace driftline
