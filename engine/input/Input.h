#pragma once
// Touches and what they press. In the input phase of each frame the events pushed since the last
// frame update the current touches, and each new touch is dispatched: to the UI element the
// pointer router names (OnPointerDown, later OnPointerUp on the same object), otherwise to the
// collider under the main camera's world point (OnPressBegin, later OnPressEnd on the same
// object, wherever the finger is by then). When the app is paused every held touch ends at once.
#include "engine/input/Touch.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class PointerRouter;

class Input : public Service {
public:
    explicit Input(Engine& engine);

    // Touches of the current frame in the order they began; an ended touch is reported for the
    // frame in which it ended, then it is gone. GetTouch throws std::out_of_range past the end.
    static int touchCount();
    static Touch GetTouch(int index);

    // The back end's events, taken in at the next input phase of this engine.
    void Queue(const TouchEvent& event) { pending_.push_back(event); }
    // The finger goes up where it was last seen.
    void QueueRelease(int finger = 0);
    // The UI that may take a touch before colliders do; null for none.
    void SetRouter(PointerRouter* router) { router_ = router; }

    // The same for the current engine: back ends while they poll, tests and the script driver.
    static void Push(const TouchEvent& event);

    // Hears, at every input phase, the events taken in by it (none on most frames), before they
    // are applied: what a recording of the session keeps. One listener; null removes it.
    void SetFrameListener(std::function<void(const std::vector<TouchEvent>&)> listener) {
        frameListener_ = std::move(listener);
    }

    static void Press(Vector2 screen, int finger = 0);
    static void Move(Vector2 screen, int finger = 0);
    static void Release(int finger = 0);

private:
    struct TrackedTouch {
        Touch touch;
        bool endSeen = false;     // ended, and an input phase has reported it
        ObjectRef pointerTarget;  // the UI element that took it
        ObjectRef pressTarget;    // the collider object it pressed
    };

    static Input& Current();
    void ProcessFrame();
    void Apply(const TouchEvent& event);
    void Begin(TrackedTouch& tracked);
    void Finish(TrackedTouch& tracked, TouchPhase phase, Vector2 position);
    void EndAllTouches();
    void DropEndedTouches();
    TrackedTouch* FindHeld(int fingerId);
    Vector2 LatestPosition(int fingerId);

    std::vector<TrackedTouch> touches_;
    std::vector<TouchEvent> pending_;
    std::vector<TouchEvent> processing_;  // the events of the running input phase
    PointerRouter* router_ = nullptr;
    std::function<void(const std::vector<TouchEvent>&)> frameListener_;
};

}  // namespace engine
