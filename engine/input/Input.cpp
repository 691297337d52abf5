#include "engine/input/Input.h"

#include "engine/input/PointerRouter.h"
#include "engine/scene/Guard.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

bool IsEnded(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Calls one moment on every active, enabled component of a living object. A callback may destroy
// the object at once, so its life is checked before each call.
template <class F>
void Deliver(const ObjectRef& target, std::string_view moment, F&& call) {
    GameObject* object = target.get();
    if (!object || object->destroyPending()) return;
    const Life life = object->life();
    // The size is read again on each turn because a callback may change the component list. A
    // component disabled by an earlier callback is skipped.
    for (std::size_t i = 0; life->alive && i < object->components().size(); ++i) {
        Component& c = *object->components()[i];
        if (c.isActiveAndEnabled()) Guarded(c, moment, [&] { call(c); });
    }
}

}  // namespace

Input::Input(Engine& engine) {
    engine.AddPhaseHook(Phase::Input, [this, &engine] {
        ProcessFrame();
        // A finger on the screen steers something: the frames that follow it come at full rate.
        if (!touches_.empty()) engine.RequestFullRate();
    });
    engine.AddPauseListener([this](bool paused) {
        if (paused) EndAllTouches();
        else DropEndedTouches();
    });
}

Input& Input::Current() { return Engine::Current().Get<Input>(); }

int Input::touchCount() { return static_cast<int>(Current().touches_.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = Current().touches_;
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size())
        throw std::out_of_range("Input::GetTouch(" + std::to_string(index) + "): " +
                                std::to_string(touches.size()) + " touch(es) this frame");
    return touches[static_cast<std::size_t>(index)].touch;
}

void Input::Push(const TouchEvent& event) { Current().Queue(event); }

void Input::Press(Vector2 screen, int finger) { Push({finger, TouchPhase::Began, screen}); }

void Input::Move(Vector2 screen, int finger) { Push({finger, TouchPhase::Moved, screen}); }

void Input::Release(int finger) { Current().QueueRelease(finger); }

// The position is fixed now, at queue time, so moves queued later do not affect where the finger
// lifts.
void Input::QueueRelease(int finger) { pending_.push_back({finger, TouchPhase::Ended, LatestPosition(finger)}); }

void Input::ProcessFrame() {
    // A touch is removed only after a whole input phase has shown it as ended. One canceled by a
    // pause between frames has endSeen still false, so it stays for the next frame and goes in the
    // one after.
    std::erase_if(touches_, [](const TrackedTouch& t) { return t.endSeen; });
    for (TrackedTouch& t : touches_)
        if (!IsEnded(t.touch.phase)) t.touch.phase = TouchPhase::Stationary;
    // Events pushed while this phase dispatches wait for the next frame.
    processing_.swap(pending_);
    // The listener runs before the loop, so it sees the full batch even if a callback then pauses
    // the app and empties it.
    if (frameListener_) frameListener_(processing_);
    // Indexed, with the size read each time, because EndAllTouches may clear processing_ during a
    // callback; the loop then stops. The event is copied for the same reason.
    for (std::size_t i = 0; i < processing_.size(); ++i) {
        const TouchEvent event = processing_[i];
        Apply(event);
    }
    processing_.clear();
    for (TrackedTouch& t : touches_)
        if (IsEnded(t.touch.phase)) t.endSeen = true;
}

void Input::Apply(const TouchEvent& event) {
    TrackedTouch* held = FindHeld(event.fingerId);
    switch (event.phase) {
        case TouchPhase::Began:
            // A finger that goes down again without having been lifted ends its old touch first.
            if (held) Finish(*held, TouchPhase::Canceled, held->touch.position);
            touches_.emplace_back().touch = Touch{event.fingerId, event.position, TouchPhase::Began};
            Begin(touches_.back());
            break;
        case TouchPhase::Moved:
            // A move to the same position leaves the touch Stationary. A move in the frame the
            // finger went down updates the position but keeps Began, so the game does not miss the
            // start.
            if (held && held->touch.position != event.position) {
                held->touch.position = event.position;
                if (held->touch.phase != TouchPhase::Began) held->touch.phase = TouchPhase::Moved;
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // An end for a finger that is not held is ignored. A tap that begins and ends in one
            // frame runs both callbacks, but the game reads it only as Ended.
            if (held) Finish(*held, event.phase, event.position);
            break;
        case TouchPhase::Stationary:
            break;
    }
}

// Picks the touch's target once, UI before colliders. The target is stored before its callback
// runs, so a pause inside the callback can still find it and send the matching end. With no hit,
// the touch is tracked without a target.
void Input::Begin(TrackedTouch& tracked) {
    const Touch touch = tracked.touch;
    if (GameObject* element = router_ ? router_->HitTest(touch.position) : nullptr) {
        tracked.pointerTarget = element;
        const PointerEvent pointer{touch.fingerId, touch.position};
        Deliver(tracked.pointerTarget, "OnPointerDown", [&](Component& c) { c.OnPointerDown(pointer); });
        return;
    }
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(touch.position, 0));
    if (Collider2D* collider = Physics2D::OverlapPoint(Vector2(world))) {
        tracked.pressTarget = &collider->gameObject();
        Deliver(tracked.pressTarget, "OnPressBegin", [](Component& c) { c.OnPressBegin(); });
    }
}

void Input::Finish(TrackedTouch& tracked, TouchPhase phase, Vector2 position) {
    // Lets a touch end only once. The phase is set before the callbacks, so a nested EndAllTouches
    // returns here instead of notifying twice.
    if (IsEnded(tracked.touch.phase)) return;
    tracked.touch.phase = phase;
    tracked.touch.position = position;
    const PointerEvent pointer{tracked.touch.fingerId, position, phase == TouchPhase::Canceled};
    // Taken out first: the callbacks may start or end other touches.
    const ObjectRef element = std::exchange(tracked.pointerTarget, nullptr);
    const ObjectRef pressed = std::exchange(tracked.pressTarget, nullptr);
    // Begin sets at most one of the two targets, and Deliver does nothing for an empty one.
    Deliver(element, "OnPointerUp", [&](Component& c) { c.OnPointerUp(pointer); });
    Deliver(pressed, "OnPressEnd", [](Component& c) { c.OnPressEnd(); });
}

// Queued events are dropped too, so a press still waiting never begins. The ended touches stay in
// touches_, since a caller further up may hold a reference to one.
void Input::EndAllTouches() {
    pending_.clear();
    processing_.clear();
    for (std::size_t i = 0; i < touches_.size(); ++i)
        Finish(touches_[i], TouchPhase::Canceled, touches_[i].touch.position);
}

void Input::DropEndedTouches() {
    // Their ends were delivered at the pause; what no frame reported while the app was away is not
    // reported after its return, so a touch held then does not act (nor keep the full frame rate).
    std::erase_if(touches_, [](const TrackedTouch& t) { return IsEnded(t.touch.phase); });
}

// Ended entries are skipped because a finger pressed again in the same frame has two entries, the
// old ended one and the new one.
Input::TrackedTouch* Input::FindHeld(int fingerId) {
    for (TrackedTouch& t : touches_)
        if (t.touch.fingerId == fingerId && !IsEnded(t.touch.phase)) return &t;
    return nullptr;
}

// Searches the newest queued event first, then the held touch. With a finger held at (10, 10) and
// a move to (50, 20) queued, a release lands at (50, 20).
Vector2 Input::LatestPosition(int fingerId) {
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it)
        if (it->fingerId == fingerId) return it->position;
    if (const TrackedTouch* held = FindHeld(fingerId)) return held->touch.position;
    return {0, 0};
}

}  // namespace engine
