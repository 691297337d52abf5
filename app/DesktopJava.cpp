/*
 * Starts a Java VM on the build's class path, then calls DesktopActivity.install, which needs that
 * VM running.
 */
#include "app/DesktopJava.h"

#include "engine/java/JavaCall.h"
#include "engine/java/JavaVm.h"

namespace driftline {

void StartDesktopJava() {
    engine::java::StartDesktopVm({DRIFTLINE_DESKTOP_CLASS_PATH, {}});
    engine::java::CallStatic("com.driftline.engine.desktop.DesktopActivity", "install");
}

}  // namespace driftline
