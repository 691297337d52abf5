/*
 * Turns a "Type.member" string into a live component and one of its registered entries, then
 * reads, writes or calls through the functions that entry holds. Reading, writing and calling all
 * start with Resolve, which splits the string and lets FindSingleInstance pick the component. The
 * member is looked up only after that, in the type of the component found. Failed lookups,
 * rejected values and a std::exception from an operation come back as text in Access.
 */
#include "engine/scene/MemberAccess.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <exception>

namespace engine {
namespace {
struct Target {
    Component* component = nullptr;
    std::string member;
    std::string error;
};

// Splits at the first dot: "GameCore.user_score" gives "GameCore" and "user_score", while "x",
// ".x" and "x." are refused. Each failure leaves component null with error filled in, so callers
// need to test only component.
Target Resolve(const Scene& scene, std::string_view typeAndMember) {
    const auto dot = typeAndMember.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == typeAndMember.size())
        return {nullptr, "", "expected Type.member, got \"" + std::string(typeAndMember) + "\""};
    Target t;
    t.member = std::string(typeAndMember.substr(dot + 1));
    t.component = FindSingleInstance(scene, typeAndMember.substr(0, dot), &t.error);
    return t;
}
}  // namespace

Component* FindSingleInstance(const Scene& scene, std::string_view typeName, std::string* error) {
    if (!Registry::Get().Find(typeName)) {
        if (error) *error = "no component type \"" + std::string(typeName) + "\"";
        return nullptr;
    }
    Component* found = nullptr;
    int count = 0;
    scene.ForEachComponent([&](Component& c) {
        // Inactive components and those on objects waiting for destruction do not count, so an old
        // instance on its way out does not make its replacement ambiguous.
        if (!c.type() || !c.type()->IsA(typeName) || !c.isActiveAndEnabled() || c.gameObject().destroyPending())
            return;
        if (!found) found = &c;
        ++count;
    });
    if (count == 0 && error) *error = "no live " + std::string(typeName);
    if (count > 1) {
        if (error) *error = std::to_string(count) + " live instances of " + std::string(typeName);
        return nullptr;
    }
    return found;
}

Access ReadMember(const Scene& scene, std::string_view typeAndMember) {
    const Target t = Resolve(scene, typeAndMember);
    if (!t.component) return {false, "", t.error};
    // The lookup starts at the component's actual type, so naming a base type still reaches fields
    // of the derived one.
    const FieldInfo* field = t.component->type()->FindField(t.member);
    if (!field) return {false, "", t.component->typeName() + " has no field \"" + t.member + "\""};
    return {true, field->text(*t.component), ""};
}

Access WriteMember(const Scene& scene, std::string_view typeAndMember, std::string_view value) {
    const Target t = Resolve(scene, typeAndMember);
    if (!t.component) return {false, "", t.error};
    const FieldInfo* field = t.component->type()->FindField(t.member);
    if (!field) return {false, "", t.component->typeName() + " has no field \"" + t.member + "\""};
    if (!field->parse(*t.component, value))
        return {false, "", fmt::format("\"{}\" is not a valid value of {}", value, typeAndMember)};
    // The value is read back rather than echoed, so the caller sees what the member or property
    // now holds.
    return {true, field->text(*t.component), ""};
}

Access CallOperation(const Scene& scene, std::string_view typeAndOperation, const std::vector<std::string>& args) {
    const Target t = Resolve(scene, typeAndOperation);
    if (!t.component) return {false, "", t.error};
    const MethodInfo* method = t.component->type()->FindMethod(t.member);
    if (!method) return {false, "", t.component->typeName() + " has no operation \"" + t.member + "\""};
    try {
        return {true, method->call(*t.component, args), ""};
    } catch (const std::exception& e) {
        return {false, "", std::string(typeAndOperation) + " failed: " + e.what()};
    }
}

}  // namespace engine
