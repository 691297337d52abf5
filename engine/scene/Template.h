#pragma once
// A stored object template, named by its resource path without extension. Scene files write it
// as that path; instantiating it copies the object tree into the scene.
#include "engine/scene/FieldTraits.h"

#include <string>

namespace engine {

struct Template {
    std::string path;  // empty: no template set
    bool empty() const { return path.empty(); }
    bool Exists() const;
    bool operator==(const Template&) const = default;
};

template <>
struct FieldTraits<Template> {
    static void Read(Template& out, const JsonValue& v) { out.path = v.isNull() ? "" : v.asString(); }
    static std::string Text(const Template& v) { return v.empty() ? "none" : v.path; }
    static bool Parse(Template& out, std::string_view t) {
        out.path = t == "none" ? "" : std::string(t);
        return true;
    }
};

}  // namespace engine
