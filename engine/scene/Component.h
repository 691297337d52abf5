#pragma once
// The base of every component: the moments the engine calls, routines and delayed calls by name.
#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class TypeInfo;

struct PointerEvent {
    int fingerId = 0;
    Vector2 screenPosition{0, 0};  // pixels, origin at the bottom left
    bool canceled = false;         // the touch was taken away (the app paused), not lifted
};

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    const Life& life() const { return life_; }
    // The registered type, or null for a type that registered nothing (test components).
    const TypeInfo* type() const { return type_; }
    std::string typeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Moments, in the order the engine calls them.
    virtual void Awake() {}        // at creation (or first activation of an inactive object)
    virtual void OnEnable() {}     // each time the component becomes active
    virtual void Start() {}        // before its first Update, after every creation of its frame
    virtual void Update() {}       // every frame
    virtual void OnDisable() {}    // each time it stops being active
    virtual void OnDestroy() {}    // when its destruction takes effect
    virtual void OnPressBegin() {} // a press began on the object's collider
    virtual void OnPressEnd() {}   // that press ended, wherever the finger is
    virtual void OnPointerDown(const PointerEvent&) {}  // on a UI element
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnGUI() {}                     // immediate-mode GUI, while the frame is drawn
    virtual void OnApplicationPause(bool) {}    // the app went to the background (true) or back

    // Routines run on the engine's scheduler and end when this object is deactivated.
    void StartRoutine(Routine routine, std::string_view name = "routine");
    void StopAllRoutines();
    // Delayed calls of a registered operation by name.
    void Invoke(std::string_view operation, float delaySeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    Life life_ = std::make_shared<LifeToken>();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    std::uint64_t attachOrder_ = 0;  // orders the components of an object, as they were attached
};

}  // namespace engine
