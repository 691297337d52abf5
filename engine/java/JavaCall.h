#pragma once
// Calls into Java by name. The JNI signature comes from the C++ types: bool Z, std::int32_t I,
// std::int64_t J, float F, text java.lang.String, an object by the class or interface the call
// names (As). Each call looks its class and method up afresh and frees its local references;
// a Java exception, a missing class or member, or a wrong signature throws JavaError.
#include "engine/java/JavaError.h"
#include "engine/java/JavaObject.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine::java {

// An object argument, passed as the named Java class or interface.
struct ObjectArgument {
    const Object* object;
    std::string_view className;
};
inline ObjectArgument As(const Object& object, std::string_view className) { return {&object, className}; }

using Argument = std::variant<bool, std::int32_t, std::int64_t, float, std::string, ObjectArgument>;

inline Argument ToArgument(bool value) { return value; }
inline Argument ToArgument(std::int32_t value) { return value; }
inline Argument ToArgument(std::int64_t value) { return value; }
inline Argument ToArgument(float value) { return value; }
inline Argument ToArgument(std::string_view text) { return std::string(text); }
inline Argument ToArgument(const std::string& text) { return text; }
inline Argument ToArgument(const char* text) { return std::string(text); }
inline Argument ToArgument(ObjectArgument object) { return object; }
// Types without an agreed Java form (double, unsigned, ...) do not compile.
template <class T>
Argument ToArgument(const T&) = delete;

enum class ResultType { Void, Boolean, Int, Long, Float, String, Object };
using Result = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string, Object>;

struct CallSpec {
    enum class Kind { Instance, Static, Constructor };
    Kind kind;
    std::string_view className;  // static calls and constructors
    const Object* target;        // instance calls
    std::string_view member;
    std::vector<Argument> arguments;
    ResultType result;
    std::string_view resultClass;  // object results
};

// One Java call; the signature is built from the arguments and result.
Result Invoke(const CallSpec& request);
// Reads a static field of the given type.
Result ReadStaticField(std::string_view className, std::string_view field, ResultType type,
                       std::string_view fieldClass = {});
std::string Signature(const std::vector<Argument>& arguments, ResultType result, std::string_view resultClass);

namespace detail {
template <class R>
constexpr ResultType ResultTypeOf() {
    if constexpr (std::is_void_v<R>) return ResultType::Void;
    else if constexpr (std::is_same_v<R, bool>) return ResultType::Boolean;
    else if constexpr (std::is_same_v<R, std::int32_t>) return ResultType::Int;
    else if constexpr (std::is_same_v<R, std::int64_t>) return ResultType::Long;
    else if constexpr (std::is_same_v<R, float>) return ResultType::Float;
    else if constexpr (std::is_same_v<R, std::string>) return ResultType::String;
    else static_assert(!sizeof(R), "a Java result is void, bool, int32, int64, float or std::string; use *Object");
}
template <class R>
R Take(Result&& result) {
    if constexpr (!std::is_void_v<R>) return std::get<R>(std::move(result));
}
template <class... A>
std::vector<Argument> Arguments(const A&... args) {
    std::vector<Argument> list;
    list.reserve(sizeof...(A));
    (list.push_back(ToArgument(args)), ...);
    return list;
}
}  // namespace detail

template <class R = void, class... A>
R Call(const Object& target, std::string_view method, const A&... args) {
    return detail::Take<R>(Invoke({CallSpec::Kind::Instance, {}, &target, method, detail::Arguments(args...),
                                   detail::ResultTypeOf<R>(), {}}));
}
template <class... A>
Object CallObject(const Object& target, std::string_view method, std::string_view resultClass, const A&... args) {
    return std::get<Object>(Invoke({CallSpec::Kind::Instance, {}, &target, method, detail::Arguments(args...),
                                    ResultType::Object, resultClass}));
}
template <class R = void, class... A>
R CallStatic(std::string_view className, std::string_view method, const A&... args) {
    return detail::Take<R>(Invoke({CallSpec::Kind::Static, className, nullptr, method, detail::Arguments(args...),
                                   detail::ResultTypeOf<R>(), {}}));
}
template <class... A>
Object CallStaticObject(std::string_view className, std::string_view method, std::string_view resultClass,
                        const A&... args) {
    return std::get<Object>(Invoke({CallSpec::Kind::Static, className, nullptr, method, detail::Arguments(args...),
                                    ResultType::Object, resultClass}));
}
template <class... A>
Object New(std::string_view className, const A&... args) {
    return std::get<Object>(Invoke({CallSpec::Kind::Constructor, className, nullptr, "<init>",
                                    detail::Arguments(args...), ResultType::Object, className}));
}
template <class R>
R GetStaticField(std::string_view className, std::string_view field) {
    return detail::Take<R>(ReadStaticField(className, field, detail::ResultTypeOf<R>()));
}
inline Object GetStaticObjectField(std::string_view className, std::string_view field, std::string_view fieldClass) {
    return std::get<Object>(ReadStaticField(className, field, ResultType::Object, fieldClass));
}

}  // namespace engine::java
