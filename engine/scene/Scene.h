#pragma once
// The scene: owns every object, runs the Start and Update moments, and destroys objects at the
// end of the frame.
#include "engine/core/Clock.h"
#include "engine/scene/ResourceCache.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/GameObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct Template;

class Scene {
public:
    explicit Scene(const Clock& clock) : clock_(&clock), scheduler_(clock) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // A new active root object; its components get their moments as they are added.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Objects being built by a loader: moments are held until FinishBuilding.
    GameObject& CreateBuildingObject(std::string name, GameObject* parent);
    void FinishBuilding(GameObject& root);

    // Marks the object and its children; destruction takes effect at the end of the frame.
    void Destroy(GameObject& object);
    // At once; while objects are being activated or deactivated (from OnEnable or OnDisable) the
    // object goes at the end of the frame instead, with a warning.
    void DestroyImmediate(GameObject& object);
    // Keeps a root object (and its children) alive across scene loads.
    void KeepAlive(GameObject& object);

    // Replaces every object that is not kept alive by the objects of a scene file.
    void Load(std::string_view resourcePath);
    // The resource path of the scene file loaded last ("" before any).
    const std::string& sourcePath() const { return sourcePath_; }
    void Clear();

    // Copies a template into the scene.
    GameObject& Instantiate(const Template& tmpl, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& tmpl, const Vector3& position, const Vector3& eulerAngles,
                            GameObject* parent = nullptr);

    // By path from a root ("Canvas/Panel"); inactive objects are found too.
    GameObject* Find(std::string_view path) const;
    std::vector<GameObject*> roots() const;
    // The first root, in creation order, that `matches` accepts; walks without building a list.
    template <class F>
    GameObject* FindRoot(F&& matches) const {
        for (const auto& o : objects_)
            if (!o->parent_ && matches(*o)) return o.get();
        return nullptr;
    }
    std::size_t objectCount() const { return objects_.size(); }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    // The same into a caller's list, so that a caller asking every frame reuses its storage.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (const auto& o : objects_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (const auto& c : o->components())
                if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        }
    }
    // Every component of every object, in creation order (for phases and tools). A call may
    // destroy its object at once (DestroyImmediate): the walk then goes on with the object that
    // took its place and never touches the destroyed one again.
    template <class F>
    void ForEachComponent(F&& f) const {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            const GameObject* o = objects_[i].get();
            for (std::size_t j = 0; j < o->components_.size(); ++j) {
                f(*o->components_[j]);
                if (i >= objects_.size() || objects_[i].get() != o) {
                    --i;  // wraps at 0; the loop's ++i brings it back
                    break;
                }
            }
        }
    }

    // The per-frame moments a component's type has its own body for; a type that registered
    // nothing has them all. The enabled list keeps them, so a pass skips the rest unread.
    enum Pass : std::uint8_t { kStartPass = 1, kUpdatePass = 2, kGuiPass = 4, kAllPasses = 7 };

    // The components whose OnEnable has run and whose OnDisable has not, in the order of
    // ForEachComponent, so that per-frame walks pass over the pooled, inactive rest. `f` may
    // enable, disable or destroy components: the walk goes on with the first enabled component
    // after the one it called, in that order. `passes` leaves out components with none of them.
    template <class F>
    void ForEachEnabledComponent(F&& f, std::uint8_t passes = kAllPasses) const {
        std::size_t i = 0;
        while (i < enabled_.size()) {
            if (!(enabled_[i].passes & passes)) {
                ++i;
                continue;
            }
            const EnabledEntry at = enabled_[i];
            const std::uint64_t changes = enabledChanges_;
            f(*at.component);
            i = changes == enabledChanges_ ? i + 1 : EnabledAfter(at);
        }
    }
    // The first component that isActiveAndEnabled and that `matches` accepts (it must change
    // nothing), in the order of ForEachComponent; null when there is none.
    template <class F>
    Component* FindActiveComponent(F&& matches) const {
        if (settled()) {
            for (const EnabledEntry& e : enabled_)
                if (e.component->isActiveAndEnabled() && matches(*e.component)) return e.component;
            return nullptr;
        }
        Component* found = nullptr;
        ForEachComponent([&](Component& c) {
            if (!found && c.isActiveAndEnabled() && matches(c)) found = &c;
        });
        return found;
    }
    // Every component that isActiveAndEnabled, in the order of ForEachComponent: from the enabled
    // list when the scene is settled (below), else from a walk of every component.
    // `wants`, when given, is asked first and passes over the rest cheaply.
    template <class F>
    void ForEachActiveComponent(F&& f) const {
        ForEachActiveComponent(std::forward<F>(f), [](const Component&) { return true; });
    }
    template <class F, class W>
    void ForEachActiveComponent(F&& f, W&& wants) const {
        auto active = [&f, &wants](Component& c) {
            if (wants(c) && c.isActiveAndEnabled()) f(c);
        };
        if (settled()) ForEachEnabledComponent(active);
        else ForEachComponent(active);
    }
    // Every component that isActiveAndEnabled and whose type has its own body for `pass`.
    template <class F>
    void ForEachActiveInPass(Pass pass, F&& f) const {
        auto active = [&f](Component& c) {
            if (c.isActiveAndEnabled()) f(c);
        };
        if (settled()) ForEachEnabledComponent(active, pass);
        else ForEachComponent([&](Component& c) {
            if (PassesOf(c) & pass) active(c);
        });
    }
    // True when no object is being built, activated or deactivated and no component is being
    // attached: then every enabled component of an active object has had its OnEnable, and a walk
    // of ForEachEnabledComponent meets every component that isActiveAndEnabled.
    bool settled() const { return activating_ == 0 && buildingObjects_ == 0 && attaching_ == 0; }

    Scheduler& scheduler() { return scheduler_; }
    const Clock& clock() const { return *clock_; }
    ResourceCache& resources() { return resources_; }

    // Frame phases run by the engine loop.
    void RunStarts();
    void RunUpdates();
    void FlushDestroyed();

private:
    friend class GameObject;
    void DestroyNow(GameObject& object);
    // The list of enabled components, by object creation order and then attach order.
    struct EnabledEntry {
        std::uint64_t objectOrder;
        std::uint64_t componentOrder;
        Component* component;
        std::uint8_t passes;
        bool operator<(const EnabledEntry& other) const {
            return objectOrder != other.objectOrder ? objectOrder < other.objectOrder : componentOrder < other.componentOrder;
        }
    };
    static std::uint8_t PassesOf(const Component& c);
    void Enabled(Component& c);
    void Disabled(Component& c);
    std::size_t EnabledAfter(const EnabledEntry& entry) const;

    const Clock* clock_;
    std::string sourcePath_;
    ResourceCache resources_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // in creation order
    std::uint64_t nextCreationOrder_ = 0;
    std::uint64_t nextAttachOrder_ = 0;
    std::vector<EnabledEntry> enabled_;
    std::uint64_t enabledChanges_ = 0;  // counts insertions and removals, for walks under way
    bool startsWaiting_ = false;  // an enabled component may not have started yet
    std::uint64_t activationChanges_ = 1;  // active flags and parents changed; see activeInHierarchy
    int buildingObjects_ = 0;
    int attaching_ = 0;  // components in their first Awake and OnEnable from GameObject::Attach
    bool anyDestroyPending_ = false;
    int activating_ = 0;  // activations and deactivations under way
    Scheduler scheduler_;  // declared last: routines end before the objects they refer to
};

}  // namespace engine
