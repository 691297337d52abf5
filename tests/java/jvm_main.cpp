// The Java tests share one desktop VM per process (a process can start only one), with the
// engine's classes and the recording SDK on its class path and every JNI call checked.
#include "engine/java/JavaCall.h"
#include "engine/java/JavaVm.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {
class JvmEnvironment : public testing::Environment {
public:
    void SetUp() override {
        engine::java::StartDesktopVm({DRIFTLINE_TEST_CLASS_PATH, {"-Xcheck:jni"}});
        engine::java::CallStatic("com.driftline.engine.desktop.DesktopActivity", "install");
    }
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new JvmEnvironment);
    const int status = RUN_ALL_TESTS();
    // A checker warning fails the run itself, whichever test's call it came from.
    if (const int warnings = engine::java::JniWarnings()) {
        std::fprintf(stderr, "the Java VM's JNI checker warned %d times\n", warnings);
        return 1;
    }
    return status;
}
