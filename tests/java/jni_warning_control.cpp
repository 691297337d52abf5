// The JNI checker's negative control: a JNI call made without checking for an exception after one
// that may throw must be counted as a checker warning, so that the programs that fail on any
// warning would fail. Exits 0 when it is counted.
#include "engine/java/JavaVm.h"

#include <jni.h>

#include <cstdio>

int main() {
    engine::java::StartDesktopVm({DRIFTLINE_TEST_CLASS_PATH, {"-Xcheck:jni"}});
    JavaVM* vm = nullptr;
    jsize count = 0;
    JNIEnv* env = nullptr;
    if (JNI_GetCreatedJavaVMs(&vm, 1, &count) != JNI_OK || count != 1 ||
        vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        return std::fprintf(stderr, "no Java VM to call\n"), 2;
    jclass integer = env->FindClass("java/lang/Integer");
    if (env->ExceptionCheck()) return 2;
    jmethodID valueOf = env->GetStaticMethodID(integer, "valueOf", "(I)Ljava/lang/Integer;");
    if (env->ExceptionCheck()) return 2;
    jobject one = env->CallStaticObjectMethod(integer, valueOf, 1);  // ran Java: an exception check is due
    env->FindClass("java/lang/Object");                               // made without it
    env->ExceptionClear();
    env->DeleteLocalRef(one);
    const int warnings = engine::java::JniWarnings();
    std::printf("JNI checker warnings counted: %d\n", warnings);
    return warnings > 0 ? 0 : 1;
}
