#include "engine/anim/Animator.h"

#include "engine/anim/PhaseTicker.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Guard.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

// Steps every live animator once a frame, in the animators phase.
class AnimatorSystem : public PhaseTicker<Animator> {
public:
    explicit AnimatorSystem(Engine& engine) : PhaseTicker(engine, Phase::Animators, "animate", &Animator::Step) {}
};

ENGINE_REGISTER(Animator, "Animator") {
    t.field("controller", &Animator::controller);
    t.method("SetTrigger", &Animator::SetTrigger);
    t.method("ResetTrigger", &Animator::ResetTrigger);
    t.method("Play", &Animator::Play);
}

Animator::~Animator() {
    if (system_) system_->Remove(this);
}

void Animator::Awake() {
    system_ = &Engine::Current().Get<AnimatorSystem>();
    system_->Add(this);
}

void Animator::OnEnable() {
    if (controller) EnterState(0);
}

void Animator::SetTrigger(const std::string& name) {
    if (!IsTriggerSet(name)) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(triggers_, name); }

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::Play(const std::string& stateName) {
    const int index = controller ? controller->FindState(stateName) : -1;
    if (index < 0) throw std::invalid_argument("Animator.Play: no state named \"" + stateName + "\"");
    EnterState(index);
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    // After the controller has been replaced, state_ still indexes the old one's states until the
    // next entry, so it must not be used on the new one.
    if (!controller || entered_ != controller.get() || state_ < 0) return none;
    return controller->states[static_cast<std::size_t>(state_)].name;
}

void Animator::EnterState(int index) {
    entered_ = controller.get();
    state_ = index;
    time_ = 0;
    firstStep_ = true;
    targetsResolved_ = false;
    // Counts a re-entry of the same state too, which comparing state_ would miss.
    ++entries_;
}

bool Animator::TakeTransition() {
    if (triggers_.empty()) return false;
    // The table decides, not the order in which triggers were set: with "b" set before "a" but the
    // row for "a" first, "a" is consumed and "b" waits.
    for (const AnimatorTransition& t : controller->transitions) {
        const bool applies = t.from == state_ || (t.from == AnimatorTransition::kAnyState && t.to != state_);
        if (!applies) continue;
        const auto trigger = std::find(triggers_.begin(), triggers_.end(), t.trigger);
        if (trigger == triggers_.end()) continue;
        triggers_.erase(trigger);
        EnterState(t.to);
        return true;
    }
    return false;
}

void Animator::Step(float deltaTime) {
    if (!controller) return;
    // Held here so that an event replacing the controller cannot free the state being played.
    const AnimatorControllerPtr playing = controller;
    if (entered_ != playing.get() || state_ < 0) EnterState(0);
    TakeTransition();
    const AnimatorState& state = playing->states[static_cast<std::size_t>(state_)];
    const double from = time_;
    time_ += static_cast<double>(deltaTime) * state.speed;
    const bool includeFrom = firstStep_;
    firstStep_ = false;
    if (!state.clip) return;
    const AnimationClip& clip = *state.clip;
    if (!targetsResolved_) ResolveTargets(clip);
    ApplyCurves(clip);
    // A clip played once is a transition or a tween: full frame rate until it ends.
    if (!clip.loop && from < clip.length) Engine::Current().RequestFullRate();
    if (!FireEvents(clip, from, time_, includeFrom)) return;
    if (!clip.loop && time_ >= clip.length && state.next >= 0) EnterState(state.next);
}

void Animator::ResolveTargets(const AnimationClip& clip) {
    targets_.clear();
    for (const ClipBinding& binding : clip.bindings) {
        GameObject* target = binding.path.empty() ? &gameObject() : gameObject().Find(binding.path);
        if (!target)
            Log::Warning("{}: animated child \"{}\" not found", gameObject().path(), binding.path);
        // A missing child still takes a slot, since ApplyCurves pairs targets and bindings by
        // index.
        targets_.emplace_back(target);
    }
    targetsResolved_ = true;
}

void Animator::ApplyCurves(const AnimationClip& clip) {
    const float t = clip.ClipTime(time_);
    for (std::size_t i = 0; i < clip.bindings.size(); ++i)
        if (GameObject* target = targets_[i].get())
            clip.bindings[i].property->set(*target, clip.bindings[i].curve.Evaluate(t));
}

bool Animator::FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
    if (clip.events.empty()) return true;
    const Life life = this->life();  // an event may destroy this animator outright
    const unsigned entry = entries_;
    const double length = clip.length;
    // A looping clip may wrap within one frame: walk each cycle the frame touched, but no more
    // than kMaxCyclesPerFrame of them (a tiny clip or a huge speed would never end the frame).
    int cycles = 0;
    // With length 0.5, an event at 0.25 and a frame from 0.375 to 1.25, the cycles start at 0, 0.5
    // and 1: the event is skipped at 0.25 and fires at 0.75 and 1.25. The next frame starts at
    // 1.25 and does not fire it again.
    for (double cycle = clip.loop ? std::floor(from / length) * length : 0.0;
         cycle <= to && cycles < kMaxCyclesPerFrame; cycle += length, ++cycles) {
        for (const ClipEvent& event : clip.events) {
            const double t = cycle + event.time;
            if (t > to) break;
            if (t < from || (t == from && !includeFrom)) continue;
            FireEvent(event);
            // The life test must come first: the other two read members of an animator that may be
            // gone.
            if (!life->alive || entries_ != entry || !isActiveAndEnabled()) return false;
        }
        if (!clip.loop) break;
    }
    return true;
}

void Animator::FireEvent(const ClipEvent& event) {
    GameObject& object = gameObject();
    const Life objectLife = object.life();
    const Arguments args = event.argument ? Arguments(&*event.argument, 1) : Arguments();
    bool received = false;
    // Walked by index with the size read each time, as an operation may change the component list.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        const MethodInfo* method = c.type() ? c.type()->FindMethod(event.operation) : nullptr;
        if (!method) continue;
        received = true;
        Guarded(c, event.operation, [&] { method->call(c, args); });
        if (!objectLife->alive) return;
    }
    if (!received) Log::Warning("{}: animation event \"{}\" has no receiver", object.path(), event.operation);
}

}  // namespace engine
