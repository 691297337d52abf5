#pragma once
// A Java object that implements a named Java interface on behalf of C++. Java may call it on any
// thread; each call is copied (method name and unboxed arguments) and handed to the engine's main
// thread, where the receiver gets it. The Java thread never waits. Java may keep the proxy after
// its C++ side is gone: such calls are dropped with a warning.
#include "engine/java/JavaCall.h"
#include "engine/java/JavaObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {
class MainThreadQueue;
}

namespace engine::java {

// A Java argument of a proxied call; null arrives as std::monostate.
using ProxyValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string>;

struct ProxyCall {
    std::string interfaceName;
    std::string method;
    std::vector<ProxyValue> arguments;

    // The argument at `index` as T; throws std::invalid_argument naming the method, the position
    // and the types when it is missing or of another type.
    template <class T>
    const T& Get(std::size_t index) const {
        if (index < arguments.size())
            if (const T* value = std::get_if<T>(&arguments[index])) return *value;
        ThrowWrongArgument(index, TypeName<T>());
    }

private:
    template <class T>
    static constexpr std::string_view TypeName() {
        if constexpr (std::is_same_v<T, bool>) return "boolean";
        else if constexpr (std::is_same_v<T, std::int32_t>) return "int";
        else if constexpr (std::is_same_v<T, std::int64_t>) return "long";
        else if constexpr (std::is_same_v<T, float>) return "float";
        else return "String";
    }
    [[noreturn]] void ThrowWrongArgument(std::size_t index, std::string_view expected) const;
};

class Proxy {
public:
    using Receiver = std::function<void(const ProxyCall&)>;

    // Builds the Java object; throws JavaError when the interface does not exist.
    Proxy(MainThreadQueue& mainThread, std::string_view interfaceName, Receiver receiver);
    ~Proxy();
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;

    const Object& object() const { return object_; }
    const std::string& interfaceName() const { return interfaceName_; }

private:
    std::int64_t handle_;
    std::string interfaceName_;
    Object object_;
};

// A proxy argument crosses as its interface.
inline Argument ToArgument(const Proxy& proxy) { return ObjectArgument{&proxy.object(), proxy.interfaceName()}; }

}  // namespace engine::java
