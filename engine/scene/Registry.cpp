#include "engine/scene/Registry.h"

#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

Registry& Registry::Get() {
    // Created on first use, so registrations run by static initialisers work whatever order the
    // source files are initialised in.
    static Registry registry;
    return registry;
}

TypeInfo& Registry::Add(std::string name, std::type_index type) {
    // Each entry has its own allocation, so references and pointers to a TypeInfo survive growth
    // of the vector.
    types_.push_back(std::make_unique<TypeInfo>(std::move(name), type));
    return *types_.back();
}

const TypeInfo* Registry::Find(std::string_view name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    for (const auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

std::vector<const TypeInfo*> Registry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

// A base that is not registered gives null, which ends the walk up the hierarchy.
const TypeInfo* TypeInfo::base() const { return baseType ? Registry::Get().Find(*baseType) : nullptr; }

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // The most derived type is searched first, so its field hides a base field of the same name.
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t->name == typeName) return true;
    return false;
}

const TypeInfo* FindTypeInfo(std::type_index type) { return Registry::Get().Find(type); }

std::string DemangledName(const std::type_info& type) {
    // Asked for each reference a scene file resolves: each type is demangled once.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::string> known;
    const std::lock_guard lock(mutex);
    if (const auto it = known.find(type); it != known.end()) return it->second;
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    // Keep the last part of a qualified name: that is what scene files write.
    if (const auto colon = out.rfind("::"); colon != std::string::npos) out = out.substr(colon + 2);
    known.emplace(type, out);
    return out;
}

}  // namespace engine
