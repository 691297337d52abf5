#pragma once
// Plays an AnimatorController on its object: one current state whose clip drives properties of the
// object and its children, and triggers that move it to other states.
//
// In a scene file: {"type": "Animator", "controller": "Anim/panel"} or with the controller inline
// (format in AnimatorController.h, clips in AnimationClip.h).
//
// Each frame (animators phase, active and enabled animators only):
//   1. the first transition in table order whose trigger is set, from the current state or from
//      "any", is taken and consumes its trigger; an "any" transition never re-enters the state the
//      animator is in (a transition from that state to itself does). One transition per frame;
//      other triggers stay set until a transition consumes them or ResetTrigger clears them;
//   2. the state's time advances by the frame's duration times its speed;
//   3. the clip's curves are applied at that time;
//   4. the clip's events whose time was passed this frame are called, by operation name, on every
//      component of the animator's object that registered it (an event at time 0 fires on the first
//      frame of the state; one at the end of a clip that plays once fires exactly once);
//   5. a clip that plays once and has reached its end moves on to the state's "next" state.
// Becoming active again restarts the default (first) state; pending triggers are kept.
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {

class AnimatorSystem;

class Animator : public Component {
public:
    // The most cycles of a looping clip whose events one frame fires.
    static constexpr int kMaxCyclesPerFrame = 100;

    AnimatorControllerPtr controller;

    ~Animator() override;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // Enters a state at once, from its start. Throws std::invalid_argument for an unknown state.
    void Play(const std::string& stateName);

    // "" before a controller is set.
    const std::string& currentStateName() const;
    // Seconds the current state has played, scaled by its speed.
    float stateTime() const { return static_cast<float>(time_); }

    void Awake() override;
    void OnEnable() override;

    // One step of the animators phase.
    void Step(float deltaTime);

private:
    void EnterState(int index);
    bool TakeTransition();
    void ResolveTargets(const AnimationClip& clip);
    void ApplyCurves(const AnimationClip& clip);
    // False when an event left the animator (another state, or no longer active).
    bool FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom);
    void FireEvent(const ClipEvent& event);

    AnimatorSystem* system_ = nullptr;
    const AnimatorController* entered_ = nullptr;  // the controller the current state belongs to
    int state_ = -1;
    double time_ = 0;
    bool firstStep_ = false;     // the state has not stepped yet
    bool targetsResolved_ = false;
    unsigned entries_ = 0;       // counts state entries, so events can tell that the state changed
    std::vector<std::string> triggers_;
    std::vector<ObjectRef> targets_;  // per binding of the current clip
};

}  // namespace engine
