#pragma once
// The state machine an Animator runs: named states that play clips, and transitions taken when a
// trigger is set.
//
// JSON form (the Animator's "controller" field, inline or as a resource path "Anim/panel"):
//   {"states": [                                   // the first state is the default
//      {"name": "hidden"},                         // no clip: the state holds still
//      {"name": "show", "clip": "Anim/panel_show", "next": "shown"},
//      {"name": "shown"},
//      {"name": "hide", "clip": {...inline clip...}, "speed": 2, "next": "hidden"}],
//    "transitions": [
//      {"from": "hidden", "trigger": "show", "to": "show"},
//      {"from": "any", "trigger": "hide", "to": "hide"}]}
// "next" is entered when the state's clip, which must not loop, has played to its end.
// Unknown state names, duplicate states and a negative speed are load errors.
#include "engine/anim/AnimationClip.h"
#include "engine/scene/FieldTraits.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: the state holds still
    float speed = 1;
    int next = -1;  // index of the state that follows the clip's end; -1: stay
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // index of a state, or kAnyState
    std::string trigger;
    int to = 0;
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // tried in this order

    int FindState(std::string_view name) const;  // -1 when absent
};

AnimatorController ReadAnimatorController(const JsonValue& value);

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

template <>
struct FieldTraits<AnimatorControllerPtr> {
    static void Read(AnimatorControllerPtr& out, const JsonValue& v);
    static std::string Text(const AnimatorControllerPtr& v);
    static bool Parse(AnimatorControllerPtr&, std::string_view) { return false; }
};

}  // namespace engine
