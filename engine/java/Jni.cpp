/*
 * Wraps the raw JNI steps the bridge repeats: local reference frames, exception texts, class name
 * forms and string conversion. CallStringMethod is the shared core for describing exceptions and
 * naming classes, and it reads its answer through FromJava. Text crosses as UTF-16 units, because
 * JNI's own UTF functions use Java's modified UTF-8.
 */
#include "engine/java/Jni.h"

#include "engine/java/Utf16.h"

#include <stdexcept>
#include <utility>

namespace engine::java::detail {

LocalFrame::LocalFrame(JNIEnv& env, int capacity) : env_(env) {
    // When the push fails the constructor throws, so the destructor never pops a frame that was
    // not pushed.
    if (env_.PushLocalFrame(capacity) != 0) {
        const std::string exception = TakeException(env_);
        throw std::runtime_error("the Java VM has no room for a call's local references: " + exception);
    }
}

// The text a no-argument String method of `object` answers, or `fallback`; any exception it throws is cleared.
std::string CallStringMethod(JNIEnv& env, jobject object, const char* className, const char* method, std::string fallback) {
    std::string text = std::move(fallback);
    jclass cls = env.FindClass(className);
    if (cls) {
        jmethodID id = env.GetMethodID(cls, method, "()Ljava/lang/String;");
        if (id) {
            auto answer = static_cast<jstring>(env.CallObjectMethod(object, id));
            // A null answer counts as an answer: FromJava empties `text`, so the fallback survives
            // only a failed lookup, a thrown exception or a failed read.
            if (!env.ExceptionCheck()) FromJava(env, answer, text);
            env.DeleteLocalRef(answer);
        }
        env.DeleteLocalRef(cls);
    }
    if (env.ExceptionCheck()) env.ExceptionClear();
    return text;
}

std::string TakeException(JNIEnv& env) {
    jthrowable thrown = env.ExceptionOccurred();
    if (!thrown) return "no Java exception";
    // Must come before the description is fetched, since JNI forbids most calls, including method
    // lookups, while an exception is pending.
    env.ExceptionClear();
    std::string text =
        CallStringMethod(env, thrown, "java/lang/Throwable", "toString", "a Java exception that cannot describe itself");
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

std::string ClassName(JNIEnv& env, jclass cls) { return CallStringMethod(env, cls, "java/lang/Class", "getName", "?"); }

bool ToJava(JNIEnv& env, std::string_view text, jstring& out) {
    const std::u16string units = Utf8ToUtf16(text);
    // The length is passed explicitly, so a zero character inside the text does not cut it short.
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
    // The region is copied into our own buffer, so there is nothing to release on either path. If
    // the copy fails, `out` keeps its old value.
    env.GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (env.ExceptionCheck()) return false;
    out = Utf16ToUtf8(units);
    return true;
}

}  // namespace engine::java::detail
