#pragma once
// The bridge's own JNI helpers; only engine/java's sources include this (and with it jni.h).
#include <jni.h>

#include <string>
#include <string_view>

namespace engine::java::detail {

// The calling thread's environment; a thread not yet known to the VM is attached, and detached
// when it ends.
JNIEnv& Env();

// Every local reference made inside it is freed when it closes, so a long session never fills
// the local reference table.
class LocalFrame {
public:
    LocalFrame(JNIEnv& env, int capacity);
    ~LocalFrame() { env_.PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv& env_;
};

// The pending exception's text ("java.lang.Foo: message"), clearing it.
std::string TakeException(JNIEnv& env);
// "com.example.Sdk" -> "com/example/Sdk"; "Lcom/example/Sdk;" with `descriptor`.
std::string InternalName(std::string_view className);
std::string Descriptor(std::string_view className);
// The class's own name ("com.example.Sdk"); "?" when it cannot be read.
std::string ClassName(JNIEnv& env, jclass cls);

// Strings cross as UTF-16. Null becomes an empty text. Both return false with a Java exception
// pending when the VM fails.
bool ToJava(JNIEnv& env, std::string_view text, jstring& out);
bool FromJava(JNIEnv& env, jstring text, std::string& out);

// Gives the proxy class its native method; run once when the VM is set up.
void RegisterProxyNatives(JNIEnv& env);

}  // namespace engine::java::detail
