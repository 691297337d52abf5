#include "engine/scene/GameObject.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {}

// life_ is a shared token, so whoever still holds it can see that the object is gone.
GameObject::~GameObject() { life_->alive = false; }

bool GameObject::activeInHierarchy() const {
    // Asked for many objects every frame; worked out again only after an active flag or a parent
    // has changed anywhere in the scene.
    const std::uint64_t now = scene_->activationChanges_;
    if (activeCheckedAt_ != now) {
        activeCached_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
        activeCheckedAt_ = now;
    }
    return activeCached_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool parentsActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    ++scene_->activationChanges_;
    if (parentsActive && !building_) ActivateTree(active);
}

// Runs the moments of this object and its children that follow a change of their active state.
// Children whose own flag is off are not affected.
void GameObject::ActivateTree(bool becameActive) {
    // The destructor lowers the scene's count, so the early returns below leave it balanced.
    struct Activating {
        int& depth;
        explicit Activating(int& d) : depth(d) { ++depth; }
        ~Activating() { --depth; }
    } activating(scene_->activating_);
    if (becameActive) {
        // The size is read again on each pass because a callback may add components. The vector
        // holds pointers, so c stays valid when it grows.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (!c.awoken_) {
                // Set before the call, so a nested activation from inside Awake does not run it
                // again, and a failed Awake is not retried.
                c.awoken_ = true;
                Guarded(c, "Awake", [&] { c.Awake(); });
                if (!activeInHierarchy()) return;  // Awake deactivated the object
            }
            if (c.enabled_) RunEnable(c);
            // OnEnable deactivated the object: its remaining components and children stay off.
            if (!activeInHierarchy()) return;
        }
    } else {
        scene_->scheduler().StopAllOn(*this);
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (components_[i]->enabledCalled_) RunDisable(*components_[i]);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i];
        // A child waiting to be destroyed is no longer switched on, but it is still switched off
        // so that its OnDisable runs.
        if (child->activeSelf_ && !(becameActive && child->destroyPending_)) child->ActivateTree(becameActive);
    }
}

void GameObject::RunEnable(Component& c) {
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    scene_->Enabled(c);
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void GameObject::RunDisable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    scene_->Disabled(c);
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (const GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // never parent an object under its own child
    const bool wasActive = activeInHierarchy();
    const Vector3 worldPos = transform_.position();
    const Vector3 worldScale = transform_.lossyScale();
    const float worldAngle = transform_.worldAngleZ();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    ++scene_->activationChanges_;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        const Vector3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vector3(1);
        transform_.localScale = worldScale / parentScale;
        transform_.localEulerAngles.z = worldAngle - (parent_ ? parent_->transform_.worldAngleZ() : 0.0f);
    }
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !building_) ActivateTree(nowActive);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    // An empty path gives this object itself. The first matching child is followed, with no return
    // to a later namesake if the rest of the path fails.
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : current->children_)
            if (child->name == part && !child->destroyPending_) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type || !type->create) return nullptr;
    auto component = type->create();
    Component* raw = component.get();
    Attach(std::move(component), type);
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component& c = *component;
    c.object_ = this;
    c.type_ = type;
    c.attachOrder_ = scene_->nextAttachOrder_++;
    components_.push_back(std::move(component));
    if (building_ || !activeInHierarchy()) return;
    struct Attaching {
        int& count;
        explicit Attaching(int& n) : count(n) { ++count; }
        ~Attaching() { --count; }
    } attaching(scene_->attaching_);
    c.awoken_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
    if (c.enabled_ && activeInHierarchy()) RunEnable(c);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->type_ ? c->type_->IsA(typeName) : c->typeName() == typeName) return c.get();
    return nullptr;
}

}  // namespace engine
