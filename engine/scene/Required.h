#pragma once
// The scene's one instance of a component that a caller cannot do without. A scene that lacks it
// is broken: the error names the missing type, and the engine's guard logs it with the object and
// the operation that needed it instead of the game dying of a null pointer.
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

template <class T>
T& Required(T* instance, std::string_view typeName) {
    if (!instance) throw std::runtime_error("the scene has no " + std::string(typeName));
    return *instance;
}

}  // namespace engine
