#pragma once
// One bound call of a button: an operation of a component, by name, with an optional argument.
// Scene files write {"target": "Canvas/Store#StoreGUI", "method": "OpenShop", "arg": "4"};
// without "#Type" the first component of the object that has the operation is taken. An operation
// the target lacks, or an argument count that does not fit it, is a load error at that JSON path.
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"

#include <optional>
#include <string>

namespace engine {

struct ButtonCall {
    Ref<Component> target;
    std::string method;
    std::optional<std::string> arg;

    // Calls the operation through the registry; a throw is logged with the target's names and
    // the operation, and does not reach the caller. False when nothing could be called.
    // `owner` (the button) names the call when its target is gone.
    bool Invoke(const Component& owner) const;
};

template <>
struct FieldTraits<ButtonCall> {
    static void Read(ButtonCall& out, const JsonValue& v);
    static std::string Text(const ButtonCall& v);
    static bool Parse(ButtonCall&, std::string_view) { return false; }
};

}  // namespace engine
