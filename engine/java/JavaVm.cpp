#include "engine/java/JavaVm.h"

#include "engine/java/Jni.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace engine::java {
namespace {
std::atomic<JavaVM*> g_vm{nullptr};

// A thread the bridge attached leaves the VM when it ends.
struct ThreadAttachment {
    JavaVM* vm;
    ~ThreadAttachment() { vm->DetachCurrentThread(); }
};

std::atomic<int> g_jniWarnings{0};

// Everything the VM prints passes here on its way out, so that the checker's warnings
// (-Xcheck:jni) are counted by the program itself and not only seen by whoever reads the console.
jint JNICALL VmOutput(FILE* stream, const char* format, va_list args) {
    char line[1024];
    va_list copy;
    va_copy(copy, args);
    std::vsnprintf(line, sizeof line, format, copy);
    va_end(copy);
    if (std::strstr(line, "WARNING in native method") || std::strstr(line, "WARNING: JNI")) ++g_jniWarnings;
    return std::vfprintf(stream, format, args);
}

void Install(JavaVM* vm, JNIEnv& env) {
    JavaVM* expected = nullptr;
    // The exchange succeeds only from null, so when two threads install at once exactly one wins
    // and the other throws.
    if (!g_vm.compare_exchange_strong(expected, vm)) throw std::logic_error("a Java VM already runs in this process");
    detail::RegisterProxyNatives(env);
}
}  // namespace

void StartDesktopVm(const DesktopVmSettings& settings) {
    if (g_vm.load()) throw std::logic_error("a Java VM already runs in this process");
    std::vector<std::string> texts{"-Djava.class.path=" + settings.classPath};
    texts.insert(texts.end(), settings.options.begin(), settings.options.end());
    std::vector<JavaVMOption> options;
    for (std::string& text : texts) options.push_back({text.data(), nullptr});
    char vfprintfOption[] = "vfprintf";
    options.push_back({vfprintfOption, reinterpret_cast<void*>(&VmOutput)});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (const jint status = JNI_CreateJavaVM(&vm, &env, &args); status != JNI_OK)
        throw std::runtime_error(fmt::format("the Java VM did not start (JNI status {}) with class path {}", status,
                                             settings.classPath));
    Install(vm, *static_cast<JNIEnv*>(env));
}

void AdoptVm(void* javaVm) {
    auto* vm = static_cast<JavaVM*>(javaVm);
    void* env = nullptr;
    // GetEnv does not attach, so the calling thread must already belong to the VM.
    if (!vm || vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK)
        throw std::invalid_argument("the Java VM handed over is not usable from this thread");
    Install(vm, *static_cast<JNIEnv*>(env));
}

bool VmRunning() { return g_vm.load() != nullptr; }

int JniWarnings() { return g_jniWarnings.load(); }

namespace detail {

JNIEnv& Env() {
    JavaVM* vm = g_vm.load();
    if (!vm) throw std::logic_error("no Java VM runs in this process: start or adopt one before calling Java");
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    // Threads that Java or other code attached return here and never get a ThreadAttachment, so
    // the bridge does not detach what it did not attach.
    if (status == JNI_OK) return *static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) throw std::runtime_error(fmt::format("the Java VM refused this thread ({})", status));
    char name[] = "driftline-native";
    JavaVMAttachArgs attach{JNI_VERSION_1_6, name, nullptr};
    if (const jint attached = vm->AttachCurrentThread(&env, &attach); attached != JNI_OK)
        throw std::runtime_error(fmt::format("this thread could not join the Java VM ({})", attached));
    // Initialised once per thread, only after the attach succeeded; its destructor runs at thread
    // exit.
    thread_local ThreadAttachment attachment{vm};
    return *static_cast<JNIEnv*>(env);
}

}  // namespace detail
}  // namespace engine::java
