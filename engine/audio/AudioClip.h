#pragma once
// A sound, named by its resource path with extension ("Sounds/tick.wav"). Back ends load and
// cache the samples; the game only passes clips around.
#include "engine/scene/FieldTraits.h"

#include <string>

namespace engine {

struct AudioClip {
    std::string path;  // empty: no sound
    bool empty() const { return path.empty(); }
    bool operator==(const AudioClip&) const = default;
};

template <>
struct FieldTraits<AudioClip> {
    static void Read(AudioClip& out, const JsonValue& v) { out.path = v.isNull() ? "" : v.asString(); }
    static std::string Text(const AudioClip& v) { return v.empty() ? "none" : v.path; }
    static bool Parse(AudioClip& out, std::string_view t) {
        out.path = t == "none" ? "" : std::string(t);
        return true;
    }
};

}  // namespace engine
