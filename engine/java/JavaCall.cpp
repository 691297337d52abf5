/*
 * Carries out Java method calls, constructor calls and static field reads through JNI. Invoke
 * opens a local reference frame, resolves the class, finds the method by name and signature,
 * converts the arguments and makes the call; ReadStaticField follows the same path without
 * arguments. A Site travels through the helpers with what an error must name, and failed JNI steps
 * end in its Fail, which throws JavaError. Returned objects are turned into global references,
 * because local ones end with the frame.
 */
#include "engine/java/JavaCall.h"

#include "engine/java/Jni.h"

#include <string>

namespace engine::java {
namespace {
using detail::Descriptor;

// The C++ type held by the argument decides the descriptor, and JNI matches signatures exactly: a
// std::int32_t finds a Java int parameter, never a long one. An object argument brings its class
// name along, so a null object still has a parameter type.
std::string ArgumentDescriptor(const Argument& argument) {
    struct Visitor {
        std::string operator()(bool) const { return "Z"; }
        std::string operator()(std::int32_t) const { return "I"; }
        std::string operator()(std::int64_t) const { return "J"; }
        std::string operator()(float) const { return "F"; }
        std::string operator()(const std::string&) const { return "Ljava/lang/String;"; }
        std::string operator()(const ObjectArgument& object) const { return Descriptor(object.className); }
    };
    return std::visit(Visitor{}, argument);
}

std::string ResultDescriptor(ResultType type, std::string_view resultClass) {
    switch (type) {
        case ResultType::Void: return "V";
        case ResultType::Boolean: return "Z";
        case ResultType::Int: return "I";
        case ResultType::Long: return "J";
        case ResultType::Float: return "F";
        case ResultType::String: return "Ljava/lang/String;";
        case ResultType::Object: return Descriptor(resultClass);
    }
    // Reached only by a value that has no case above.
    return "V";
}

// What a failed call is called in its error; the class of an instance target is asked for only then.
struct Site {
    // The environment and member are not owned: the text behind member must outlive the Site. The
    // class is a local reference, valid only within the caller's frame.
    JNIEnv& env;
    std::string className;
    jclass cls = nullptr;
    std::string_view member;
    std::string signature;

    [[noreturn]] void Fail() {
        // The exception is taken before the class name is looked up, since JNI allows very few
        // calls while an exception is pending.
        std::string exception = detail::TakeException(env);
        if (className.empty()) className = cls ? detail::ClassName(env, cls) : "?";
        throw JavaError(className, std::string(member), signature, std::move(exception));
    }
};

// The arguments as JNI values; strings become local references of the call's frame.
std::vector<jvalue> ToValues(Site& site, const std::vector<Argument>& arguments) {
    std::vector<jvalue> values(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A jvalue is a union without a tag, so the member written here must agree with the letter
        // ArgumentDescriptor chose for the same argument.
        jvalue& value = values[i];
        const Argument& argument = arguments[i];
        if (const bool* b = std::get_if<bool>(&argument)) value.z = *b ? JNI_TRUE : JNI_FALSE;
        else if (const auto* n = std::get_if<std::int32_t>(&argument)) value.i = *n;
        else if (const auto* l = std::get_if<std::int64_t>(&argument)) value.j = *l;
        else if (const float* f = std::get_if<float>(&argument)) value.f = *f;
        else if (const auto* s = std::get_if<std::string>(&argument)) {
            jstring text = nullptr;
            if (!detail::ToJava(site.env, *s, text)) site.Fail();
            value.l = text;
        } else {
            // The object's own reference is passed on without making a new one, so the caller must
            // keep the object alive during the call. A null pointer becomes Java null.
            const Object* object = std::get<ObjectArgument>(argument).object;
            value.l = object ? static_cast<jobject>(object->get()) : nullptr;
        }
    }
    return values;
}

jclass FindClass(Site& site, std::string_view className) {
    jclass cls = site.env.FindClass(detail::InternalName(className).c_str());
    if (!cls || site.env.ExceptionCheck()) site.Fail();
    return cls;
}

Object Global(Site& site, jobject local) {
    // Java null is a valid result and gives an empty Object. A null from NewGlobalRef below is a
    // failure instead.
    if (!local) return Object();
    jobject global = site.env.NewGlobalRef(local);
    if (!global) site.Fail();
    return Object(global);
}

Result TakeString(Site& site, jobject local) {
    std::string text;
    if (!detail::FromJava(site.env, static_cast<jstring>(local), text)) site.Fail();
    return text;
}

// Picks the JNI function by result type and by static or instance call. The caller must already
// have resolved the method with the same result type, because JNI does not check that they agree.
Result CallMethod(Site& site, const CallSpec& request, jmethodID method, const jvalue* values) {
    JNIEnv& env = site.env;
    const bool isStatic = request.kind == CallSpec::Kind::Static;
    jobject target = isStatic ? nullptr : static_cast<jobject>(request.target->get());
    Result result;
    jobject object = nullptr;
    switch (request.result) {
        case ResultType::Void:
            // The A variants take the arguments as a jvalue array, which allows a count known only
            // at run time. Result keeps its default value for a void call.
            isStatic ? env.CallStaticVoidMethodA(site.cls, method, values) : env.CallVoidMethodA(target, method, values);
            break;
        case ResultType::Boolean:
            result = (isStatic ? env.CallStaticBooleanMethodA(site.cls, method, values)
                               : env.CallBooleanMethodA(target, method, values)) == JNI_TRUE;
            break;
        case ResultType::Int:
            result = static_cast<std::int32_t>(isStatic ? env.CallStaticIntMethodA(site.cls, method, values)
                                                        : env.CallIntMethodA(target, method, values));
            break;
        case ResultType::Long:
            result = static_cast<std::int64_t>(isStatic ? env.CallStaticLongMethodA(site.cls, method, values)
                                                        : env.CallLongMethodA(target, method, values));
            break;
        case ResultType::Float:
            result = isStatic ? env.CallStaticFloatMethodA(site.cls, method, values)
                              : env.CallFloatMethodA(target, method, values);
            break;
        case ResultType::String:
        case ResultType::Object:
            // Only stored here. Converting it needs more JNI calls, which must wait for the
            // exception check after the switch.
            object = isStatic ? env.CallStaticObjectMethodA(site.cls, method, values)
                              : env.CallObjectMethodA(target, method, values);
            break;
    }
    // When Java threw, the returned value means nothing, so this check comes before it is used.
    if (env.ExceptionCheck()) site.Fail();
    if (request.result == ResultType::String) return TakeString(site, object);
    if (request.result == ResultType::Object) return Global(site, object);
    return result;
}
}  // namespace

// Builds the JNI form, parameters in parentheses and then the result: an int and a string
// returning a boolean give "(ILjava/lang/String;)Z".
std::string Signature(const std::vector<Argument>& arguments, ResultType result, std::string_view resultClass) {
    std::string signature = "(";
    for (const Argument& argument : arguments) signature += ArgumentDescriptor(argument);
    signature += ')';
    signature += ResultDescriptor(result, resultClass);
    return signature;
}

Result Invoke(const CallSpec& request) {
    JNIEnv& env = detail::Env();
    // The capacity grows with the arguments because each string among them creates a local
    // reference; three arguments ask for 11.
    detail::LocalFrame frame(env, static_cast<int>(request.arguments.size()) + 8);
    // JNI constructors are looked up as methods returning void, so the request's own result type
    // is ignored for them. The member is passed on unchanged and must be JNI's constructor name.
    const bool constructor = request.kind == CallSpec::Kind::Constructor;
    Site site{env, std::string(request.className), nullptr, request.member,
              Signature(request.arguments, constructor ? ResultType::Void : request.result, request.resultClass)};
    if (request.kind == CallSpec::Kind::Instance) {
        // Checked before any JNI call uses the target, since GetObjectClass must not be given
        // null. No Java exception is pending here, so the error is thrown directly instead of
        // through Fail.
        if (!request.target || !*request.target)
            throw JavaError("null", std::string(request.member), site.signature, "the call has no target object");
        site.cls = env.GetObjectClass(static_cast<jobject>(request.target->get()));
    } else {
        site.cls = FindClass(site, request.className);
    }
    // Static and instance methods have separate lookups, and neither finds the other kind. The
    // member is copied into a string because a string_view need not end in a zero byte, which JNI
    // requires.
    jmethodID method = request.kind == CallSpec::Kind::Static
                           ? env.GetStaticMethodID(site.cls, std::string(request.member).c_str(), site.signature.c_str())
                           : env.GetMethodID(site.cls, std::string(request.member).c_str(), site.signature.c_str());
    // A failed lookup returns null and leaves a Java exception such as NoSuchMethodError pending,
    // which Fail turns into the JavaError.
    if (!method || env.ExceptionCheck()) site.Fail();
    // Kept in a local so the array outlives the call that reads it. The conversion comes after the
    // lookup, so a wrong signature fails before any string is created.
    const std::vector<jvalue> values = ToValues(site, request.arguments);
    if (!constructor) return CallMethod(site, request, method, values.data());
    jobject created = env.NewObjectA(site.cls, method, values.data());
    if (!created || env.ExceptionCheck()) site.Fail();
    return Global(site, created);
}

Result ReadStaticField(std::string_view className, std::string_view field, ResultType type,
                       std::string_view fieldClass) {
    JNIEnv& env = detail::Env();
    detail::LocalFrame frame(env, 8);
    Site site{env, std::string(className), nullptr, field, ResultDescriptor(type, fieldClass)};
    site.cls = FindClass(site, className);
    // The signature of a field is just its type's descriptor, such as "I", and it must match the
    // declared type exactly.
    jfieldID id = env.GetStaticFieldID(site.cls, std::string(field).c_str(), site.signature.c_str());
    if (!id || env.ExceptionCheck()) site.Fail();
    Result result;
    switch (type) {
        case ResultType::Void: throw JavaError(site.className, std::string(field), "V", "a field has a type");
        case ResultType::Boolean: result = env.GetStaticBooleanField(site.cls, id) == JNI_TRUE; break;
        case ResultType::Int: result = static_cast<std::int32_t>(env.GetStaticIntField(site.cls, id)); break;
        case ResultType::Long: result = static_cast<std::int64_t>(env.GetStaticLongField(site.cls, id)); break;
        case ResultType::Float: result = env.GetStaticFloatField(site.cls, id); break;
        // String and object fields return directly because their helpers already produce a Result
        // and need the frame still open.
        case ResultType::String: return TakeString(site, env.GetStaticObjectField(site.cls, id));
        case ResultType::Object: return Global(site, env.GetStaticObjectField(site.cls, id));
    }
    return result;
}

}  // namespace engine::java
