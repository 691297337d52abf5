#include "engine/java/Jni.h"

#include "engine/java/Utf16.h"

#include <stdexcept>

namespace engine::java::detail {

LocalFrame::LocalFrame(JNIEnv& env, int capacity) : env_(env) {
    if (env_.PushLocalFrame(capacity) != 0) {
        const std::string exception = TakeException(env_);
        throw std::runtime_error("the Java VM has no room for a call's local references: " + exception);
    }
}

std::string TakeException(JNIEnv& env) {
    jthrowable thrown = env.ExceptionOccurred();
    if (!thrown) return "no Java exception";
    env.ExceptionClear();
    std::string text = "a Java exception that cannot describe itself";
    jclass throwable = env.FindClass("java/lang/Throwable");
    if (throwable) {
        jmethodID toString = env.GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        if (toString) {
            auto description = static_cast<jstring>(env.CallObjectMethod(thrown, toString));
            if (!env.ExceptionCheck()) FromJava(env, description, text);
            env.DeleteLocalRef(description);
        }
        env.DeleteLocalRef(throwable);
    }
    if (env.ExceptionCheck()) env.ExceptionClear();
    env.DeleteLocalRef(thrown);
    return text;
}

std::string InternalName(std::string_view className) {
    std::string name(className);
    for (char& c : name)
        if (c == '.') c = '/';
    return name;
}

std::string Descriptor(std::string_view className) {
    std::string descriptor = "L";
    descriptor += InternalName(className);
    descriptor += ';';
    return descriptor;
}

std::string ClassName(JNIEnv& env, jclass cls) {
    std::string name = "?";
    jclass classClass = env.FindClass("java/lang/Class");
    if (classClass) {
        jmethodID getName = env.GetMethodID(classClass, "getName", "()Ljava/lang/String;");
        if (getName) {
            auto text = static_cast<jstring>(env.CallObjectMethod(cls, getName));
            if (!env.ExceptionCheck()) FromJava(env, text, name);
            env.DeleteLocalRef(text);
        }
        env.DeleteLocalRef(classClass);
    }
    if (env.ExceptionCheck()) env.ExceptionClear();
    return name;
}

bool ToJava(JNIEnv& env, std::string_view text, jstring& out) {
    const std::u16string units = Utf8ToUtf16(text);
    out = env.NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    return out != nullptr && !env.ExceptionCheck();
}

bool FromJava(JNIEnv& env, jstring text, std::string& out) {
    if (!text) {
        out.clear();
        return true;
    }
    const jsize length = env.GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env.GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (env.ExceptionCheck()) return false;
    out = Utf16ToUtf8(units);
    return true;
}

}  // namespace engine::java::detail
