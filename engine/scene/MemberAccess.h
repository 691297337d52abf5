#pragma once
// Reading and writing registered fields and calling operations by name, as tests, the script
// driver and tools do: "GameCore.user_score" names a field of the one live GameCore.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Scene;

// The result of an access: ok, or an error message that says what was wrong.
struct Access {
    bool ok = false;
    std::string value;  // the field's text, or the operation's result ("" for none)
    std::string error;
};

// The one active component of a registered type (or a type deriving from it); null when there is
// none or when there are several (`error` says which).
Component* FindSingleInstance(const Scene& scene, std::string_view typeName, std::string* error = nullptr);

// "Type.member": a field or property of the single live instance, as text.
Access ReadMember(const Scene& scene, std::string_view typeAndMember);
Access WriteMember(const Scene& scene, std::string_view typeAndMember, std::string_view value);
Access CallOperation(const Scene& scene, std::string_view typeAndOperation, const std::vector<std::string>& args);

}  // namespace engine
