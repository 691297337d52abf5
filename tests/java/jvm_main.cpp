// The Java tests share one desktop VM per process (a process can start only one), with the
// engine's classes and the recording SDK on its class path and every JNI call checked.
#include "engine/java/JavaCall.h"
#include "engine/java/JavaVm.h"

#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
