#pragma once
// A scene object: name, tag, layer, active flag, parent and children, transform and components.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;
class TypeInfo;
const TypeInfo* FindTypeInfo(std::type_index type);

namespace detail {
// dynamic_cast<T*>, with the answer for each concrete type kept after the first ask (per thread, a
// few dozen types): scene-wide searches meet the same few types again and again every frame.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);
    } else {
        struct Known {
            const std::type_info* type;
            bool is;
        };
        constexpr std::size_t kMost = 48;
        thread_local std::array<Known, kMost> known;
        thread_local std::size_t count = 0;
        const std::type_info* type = &typeid(*c);
        for (std::size_t i = 0; i < count; ++i)
            if (known[i].type == type) return known[i].is ? static_cast<T*>(c) : nullptr;
        T* cast = dynamic_cast<T*>(c);
        if (count < kMost) known[count++] = {type, cast != nullptr};
        return cast;
    }
}
}  // namespace detail

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    const Life& life() const { return life_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents; by default the world position is kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Room for `count` more children, so that parenting them later (during play) allocates nothing.
    void ReserveChildren(std::size_t count) { children_.reserve(children_.size() + count); }
    // A descendant by a path of child names ("Panel/Score"); null when absent.
    GameObject* Find(std::string_view path) const;
    // This object's path from its root ("Canvas/Panel/Score").
    std::string path() const;

    template <class T>
    T* AddComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Attach(std::move(owned), FindTypeInfo(typeid(T)));
        return raw;
    }
    // Adds a component of a registered type by its name; null when the name is unknown.
    Component* AddComponent(std::string_view typeName);
    void Attach(std::unique_ptr<Component> component, const TypeInfo* type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        for (GameObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    // The first component whose registered type (or a registered base) has this name.
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Objects made later have larger numbers: the order in which walks of the scene meet them.
    std::uint64_t creationOrder() const { return creationOrder_; }
    bool destroyPending() const { return destroyPending_; }
    bool building() const { return building_; }
    bool keepAlive() const { return keepAlive_; }

private:
    friend class Scene;
    friend class Component;
    void ActivateTree(bool becameActive);
    void RunEnable(Component& c);
    void RunDisable(Component& c);

    Scene* scene_;
    std::uint64_t creationOrder_ = 0;
    Transform transform_{*this};
    Life life_ = std::make_shared<LifeToken>();
    bool activeSelf_ = true;
    bool building_ = false;   // being loaded: moments wait until the tree is complete
    bool destroyPending_ = false;
    bool keepAlive_ = false;
    GameObject* parent_ = nullptr;
    mutable std::uint64_t activeCheckedAt_ = 0;  // the scene's count of activation changes then
    mutable bool activeCached_ = false;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
