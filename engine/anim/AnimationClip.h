#pragma once
// An animation clip: curves that drive animatable properties of an object and its children over
// the clip's length, and events that call an operation by name at given times.
//
// JSON form (a resource file resources/<path>.json, or written inline where a clip is expected):
//   {"length": 0.5,                       // seconds; default: the latest key or event time
//    "wrap": "once",                      // "once" (default) or "loop"
//    "curves": [{"path": "Panel",         // child path from the animator's object; "" or absent: itself
//                "property": "Transform.localScale.x",
//                "curve": {"keys": [[0, 1], [0.5, 0]]}}],
//    "events": [{"time": 0.5, "operation": "AnimFinish", "argument": "optional text or number"}]}
// An unknown property is a load error, as is an event outside [0, length] or a loop of length 0.
#include "engine/anim/Animatable.h"
#include "engine/data/Curve.h"
#include "engine/scene/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

struct ClipBinding {
    std::string path;  // child path from the animator's object; "" is the object itself
    const AnimatableProperty* property = nullptr;
    Curve curve;
};

struct ClipEvent {
    float time = 0;
    std::string operation;
    std::optional<std::string> argument;
};

struct AnimationClip {
    float length = 0;
    bool loop = false;
    std::vector<ClipBinding> bindings;
    std::vector<ClipEvent> events;  // in time order

    // Where in the clip a state that has played for `time` seconds is.
    float ClipTime(double time) const;
};

AnimationClip ReadAnimationClip(const JsonValue& value);
// A clip resource by path ("Anim/panel_hide"), read once and shared.
std::shared_ptr<const AnimationClip> LoadAnimationClip(std::string_view resourcePath, Scene& scene);

}  // namespace engine
