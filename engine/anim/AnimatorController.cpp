/*
 * Builds a controller from JSON, given inline or as a resource path, and turns the state names in
 * it into indices that the animator uses directly. ReadAnimatorController reads the states before
 * the transitions, because transitions look names up in the finished list. Clips come in while the
 * states are read, again inline or by path. A controller that gets through has at least one state
 * and no two states of the same name.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/JsonResource.h"
#include "engine/scene/LoadContext.h"

namespace engine {
namespace {

// A clip written inline, or a clip resource by path; a broken resource is reported where it is named.
std::shared_ptr<const AnimationClip> ReadClipReference(const JsonValue& v) {
    // A state without a clip is allowed: it drives nothing and has no end to reach, so it does not
    // move on by itself.
    if (v.isNull()) return nullptr;
    if (!v.isString()) return std::make_shared<const AnimationClip>(ReadAnimationClip(v));
    try {
        return LoadAnimationClip(v.asString(), v.context().scene());
    } catch (const LoadError& e) {
        v.Fail(std::string("in clip \"") + v.asString() + "\": " + e.what());
    }
}

int StateIndex(const AnimatorController& controller, const JsonValue& v) {
    const std::string name = v.asString();
    const int index = controller.FindState(name);
    if (index < 0) v.Fail("no state named \"" + name + "\"");
    return index;
}

void ReadStates(AnimatorController& controller, const JsonValue& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonValue v = list[i];
        AnimatorState state;
        state.name = v["name"].asString();
        if (controller.FindState(state.name) >= 0) v["name"].Fail("a second state named \"" + state.name + "\"");
        v.ForEachMember([&](std::string_view key, const JsonValue& m) {
            // Both are handled outside this loop, but must be let through here or they would be
            // reported as unknown.
            if (key == "name" || key == "next") return;
            if (key == "clip") return void(state.clip = ReadClipReference(m));
            if (key == "speed") {
                state.speed = m.asFloat();
                // Animator::FireEvents expects time to run forwards; a speed of 0 is allowed and
                // holds the state's time still.
                if (state.speed < 0) m.Fail("a state's speed cannot be negative");
                return;
            }
            m.Fail("unknown state member \"" + std::string(key) + "\"");
        });
        controller.states.push_back(std::move(state));
    }
    // "next" may name a state listed later, so it is resolved once every state is known.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonValue v = list[i];
        if (!v.has("next")) continue;
        AnimatorState& state = controller.states[i];
        // Animator::Step follows `next` only when a clip that does not loop reaches its end, so on
        // other states it would never take effect.
        if (!state.clip || state.clip->loop) v["next"].Fail("\"next\" needs a clip that plays once");
        state.next = StateIndex(controller, v["next"]);
    }
}

void ReadTransitions(AnimatorController& controller, const JsonValue& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonValue v = list[i];
        AnimatorTransition transition;
        v.ForEachMember([&](std::string_view key, const JsonValue& m) {
            if (key == "from") {
                // "any" is tested before state names are looked up, so a state of that name cannot
                // be given as a `from`.
                transition.from = m.asString() == "any" ? AnimatorTransition::kAnyState : StateIndex(controller, m);
            } else if (key == "trigger") {
                transition.trigger = m.asString();
                if (transition.trigger.empty()) m.Fail("a trigger needs a name");
            } else if (key == "to") {
                transition.to = StateIndex(controller, m);
            } else {
                m.Fail("unknown transition member \"" + std::string(key) + "\"");
            }
        });
        for (const char* required : {"from", "trigger", "to"})
            if (!v.has(required)) v.Fail(std::string("missing \"") + required + "\"");
        controller.transitions.push_back(std::move(transition));
    }
}

}  // namespace

// Gives the first match or -1, which StateIndex turns into a load error and Animator::Play into an
// exception.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorController ReadAnimatorController(const JsonValue& v) {
    if (!v.isObject()) v.Fail("expected a controller {\"states\": [...], \"transitions\": [...]}");
    // This pass only looks for unknown members; the reading below goes by name, so states come
    // first whatever order the JSON has.
    v.ForEachMember([&](std::string_view key, const JsonValue& m) {
        if (key != "states" && key != "transitions") m.Fail("unknown controller member \"" + std::string(key) + "\"");
    });
    AnimatorController controller;
    ReadStates(controller, v["states"]);
    if (controller.states.empty()) v["states"].Fail("a controller needs at least one state");
    if (v.has("transitions")) ReadTransitions(controller, v["transitions"]);
    return controller;
}

// Null clears the controller. A path goes through the cache, while inline JSON builds a new
// controller; an error inside a resource is reported again at the value that names it, with the
// path in front.
void FieldTraits<AnimatorControllerPtr>::Read(AnimatorControllerPtr& out, const JsonValue& v) {
    if (v.isNull()) return void(out = nullptr);
    if (!v.isString()) return void(out = std::make_shared<const AnimatorController>(ReadAnimatorController(v)));
    try {
        out = CachedJsonResource<AnimatorController>(v.asString(), v.context().scene(), &ReadAnimatorController);
    } catch (const LoadError& e) {
        v.Fail(std::string("in controller \"") + v.asString() + "\": " + e.what());
    }
}

std::string FieldTraits<AnimatorControllerPtr>::Text(const AnimatorControllerPtr& v) {
    return v ? "controller(" + std::to_string(v->states.size()) + " states)" : "none";
}

}  // namespace engine
