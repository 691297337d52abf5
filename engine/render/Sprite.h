#pragma once
// A picture, named by its resource path with extension ("Art/dot.svg"). Back ends load and cache
// the pixels; the game only passes pictures around.
#include "engine/scene/FieldTraits.h"

#include <string>

namespace engine {

struct Sprite {
    std::string path;  // empty: no picture
    bool empty() const { return path.empty(); }
    bool operator==(const Sprite&) const = default;
};

template <>
struct FieldTraits<Sprite> {
    static void Read(Sprite& out, const JsonValue& v) { out.path = v.isNull() ? "" : v.asString(); }
    static std::string Text(const Sprite& v) { return v.empty() ? "none" : v.path; }
    static bool Parse(Sprite& out, std::string_view t) {
        out.path = t == "none" ? "" : std::string(t);
        return true;
    }
};

}  // namespace engine
