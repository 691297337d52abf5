/*
 * Carries calls that Java makes on a native-backed object over to the engine's main thread. A
 * proxy registers its receiver under a numeric handle and gives that handle to the Java object,
 * which passes it back with every call. Dispatch runs on the calling Java thread, turns the
 * arguments into C++ values and posts them; Deliver later looks the handle up again on the main
 * thread and runs the receiver. The registry is the only state the two sides share, and its mutex
 * guards both lookups.
 */
#include "engine/java/JavaProxy.h"

#include "engine/core/Log.h"
#include "engine/java/Jni.h"
#include "engine/loop/MainThreadQueue.h"

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace engine::java {
namespace {
constexpr std::string_view kHandlerClass = "com.driftline.engine.NativeProxy";

// Live proxies by handle. Handles are never reused, so a late call finds nothing rather than a
// stranger. The lock covers a lookup and a post, never the receiver.
struct Binding {
    // Held as a plain pointer, so the queue must outlive each proxy bound to it.
    MainThreadQueue* mainThread;
    // Shared so that Deliver can keep the receiver alive after releasing the lock, even if the
    // proxy is destroyed meanwhile.
    std::shared_ptr<const Proxy::Receiver> receiver;
};
struct Registry {
    std::mutex mutex;
    std::int64_t next = 1;
    std::unordered_map<std::int64_t, Binding> bindings;
};
Registry& registry() {
    static Registry r;
    return r;
}

void WarnDropped(const ProxyCall& call) {
    Log::Warning("{}.{} reached a proxy whose receiver is gone; the call is dropped", call.interfaceName, call.method);
}

// Runs on the main thread: the receiver may have gone since the call was posted.
void Deliver(std::int64_t handle, const ProxyCall& call) {
    // The copy is taken under the lock and called after it is released. A receiver may therefore
    // destroy its own proxy or build another, both of which take this non-recursive mutex.
    std::shared_ptr<const Proxy::Receiver> receiver;
    {
        std::lock_guard lock(registry().mutex);
        const auto found = registry().bindings.find(handle);
        if (found != registry().bindings.end()) receiver = found->second.receiver;
    }
    if (receiver) (*receiver)(call);
    else WarnDropped(call);
}

// Reads a boxed value whose class is known: kind 0..3 are Boolean, Integer, Long, Float; 4 String.
bool UnboxAs(JNIEnv& env, jobject boxed, jclass cls, std::size_t kind, const char* getter, const char* signature,
             ProxyValue& out) {
    // A row without a getter is the String one: the object itself is the text, so no method needs
    // calling.
    if (!getter) {
        std::string text;
        if (!detail::FromJava(env, static_cast<jstring>(boxed), text)) return false;
        out = std::move(text);
        return true;
    }
    jmethodID method = env.GetMethodID(cls, getter, signature);
    if (!method) return false;
    switch (kind) {
        case 0: out = env.CallBooleanMethod(boxed, method) == JNI_TRUE; break;
        case 1: out = static_cast<std::int32_t>(env.CallIntMethod(boxed, method)); break;
        case 2: out = static_cast<std::int64_t>(env.CallLongMethod(boxed, method)); break;
        default: out = env.CallFloatMethod(boxed, method); break;
    }
    // A getter that threw still left a value in `out`; the result tells the caller not to use it.
    return !env.ExceptionCheck();
}

// A boxed Java argument as a C++ value; false for a type the bridge does not carry.
bool Unbox(JNIEnv& env, jobject boxed, ProxyValue& out) {
    // Null leaves `out` as it came, which for Dispatch's freshly sized list is std::monostate.
    if (!boxed) return true;
    struct Box {
        const char* className;
        const char* getter;
        const char* signature;
    };
    // The row's position is the `kind` that UnboxAs switches on, so the order here and the cases
    // there must change together. An Integer 7 fails row 0, matches row 1 and is stored by case 1
    // as std::int32_t 7.
    static constexpr Box kBoxes[] = {{"java/lang/Boolean", "booleanValue", "()Z"},
                                     {"java/lang/Integer", "intValue", "()I"},
                                     {"java/lang/Long", "longValue", "()J"},
                                     {"java/lang/Float", "floatValue", "()F"},
                                     {"java/lang/String", nullptr, nullptr}};
    for (std::size_t kind = 0; kind < std::size(kBoxes); ++kind) {
        jclass cls = env.FindClass(kBoxes[kind].className);
        if (!cls) return false;
        const bool matches = env.IsInstanceOf(boxed, cls);
        if (matches) {
            const bool ok = UnboxAs(env, boxed, cls, kind, kBoxes[kind].getter, kBoxes[kind].signature, out);
            env.DeleteLocalRef(cls);
            return ok;
        }
        env.DeleteLocalRef(cls);
    }
    return false;
}

// NativeProxy.dispatch: copies the call and hands it to the main thread. Nothing may throw into Java.
void JNICALL Dispatch(JNIEnv* env, jclass, jlong handle, jstring interfaceName, jstring method, jobjectArray args) {
    try {
        // A native thread attached to the VM has no Java caller whose return would free local
        // references, and the frame also covers the early returns and throws below.
        detail::LocalFrame frame(*env, 16);
        ProxyCall call;
        if (!detail::FromJava(*env, interfaceName, call.interfaceName) || !detail::FromJava(*env, method, call.method))
            throw std::runtime_error(detail::TakeException(*env));
        const jsize count = args ? env->GetArrayLength(args) : 0;
        call.arguments.resize(static_cast<std::size_t>(count));
        for (jsize i = 0; i < count; ++i) {
            jobject boxed = env->GetObjectArrayElement(args, i);
            if (env->ExceptionCheck()) throw std::runtime_error(detail::TakeException(*env));
            if (!Unbox(*env, boxed, call.arguments[static_cast<std::size_t>(i)])) {
                // A failed class or method lookup leaves an exception pending, which would
                // otherwise surface in the Java caller once this returns.
                if (env->ExceptionCheck()) env->ExceptionClear();
                Log::Warning("{}.{}: argument {} is of a type the bridge does not carry; the call is dropped",
                             call.interfaceName, call.method, i);
                return;
            }
            // Freed on each pass, so a long argument list does not outgrow the frame's 16
            // references.
            env->DeleteLocalRef(boxed);
        }
        // Held through the post: ~Proxy needs the same lock, so the binding and its queue pointer
        // stay valid until the call is queued.
        std::lock_guard lock(registry().mutex);
        const auto found = registry().bindings.find(handle);
        if (found == registry().bindings.end()) {
            WarnDropped(call);
            return;
        }
        // Only the handle and copied values are captured. JNI local references would be invalid on
        // another thread and after this frame closes.
        found->second.mainThread->Post([handle, call = std::move(call)] { Deliver(handle, call); });
    } catch (const std::exception& e) {
        Log::Error("a call from Java could not be handed to the main thread: {}", e.what());
    }
}
}  // namespace

void ProxyCall::ThrowWrongArgument(std::size_t index, std::string_view expected) const {
    throw std::invalid_argument(fmt::format("{}.{}: argument {} is not a {} ({} arguments came)", interfaceName,
                                            method, index, expected, arguments.size()));
}

Proxy::Proxy(MainThreadQueue& mainThread, std::string_view interfaceName, Receiver receiver)
    : interfaceName_(interfaceName) {
    {
        // The handle is reserved first because the Java object needs it, and the lock is dropped
        // so that no Java code runs while it is held.
        std::lock_guard lock(registry().mutex);
        handle_ = registry().next++;
    }
    // If this throws, no binding has been made and nothing needs undoing. A call arriving before
    // the binding below is in place finds no receiver and is dropped.
    object_ = CallStaticObject(kHandlerClass, "create", "java.lang.Object", interfaceName_, handle_);
    std::lock_guard lock(registry().mutex);
    registry().bindings.emplace(
        handle_, Binding{&mainThread, std::make_shared<const Receiver>(std::move(receiver))});
}

Proxy::~Proxy() {
    // Calls already posted but not yet delivered will miss the handle in Deliver and be dropped
    // there.
    std::lock_guard lock(registry().mutex);
    registry().bindings.erase(handle_);
}

namespace detail {
void RegisterProxyNatives(JNIEnv& env) {
    LocalFrame frame(env, 4);
    jclass handler = env.FindClass(InternalName(kHandlerClass).c_str());
    if (!handler)
        throw std::runtime_error("the class path lacks the engine's Java classes (" + std::string(kHandlerClass) +
                                 "): " + TakeException(env));
    char name[] = "dispatch";
    // Must match Dispatch's parameters after the environment and class: J is the handle, then two
    // Strings and an Object array.
    char signature[] = "(JLjava/lang/String;Ljava/lang/String;[Ljava/lang/Object;)V";
    const JNINativeMethod method{name, signature, reinterpret_cast<void*>(&Dispatch)};
    if (env.RegisterNatives(handler, &method, 1) != 0)
        throw std::runtime_error("the engine's proxy class has no native dispatch: " + TakeException(env));
}
}  // namespace detail

}  // namespace engine::java
