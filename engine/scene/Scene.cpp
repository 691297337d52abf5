#include "engine/scene/Scene.h"

#include "engine/scene/ObjectLoader.h"
#include "engine/scene/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Registry.h"

#include <algorithm>

namespace engine {

Scene::~Scene() { Clear(); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    o.creationOrder_ = nextCreationOrder_++;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    return o;
}

GameObject& Scene::CreateBuildingObject(std::string name, GameObject* parent) {
    GameObject& o = CreateObject(std::move(name), parent);
    o.building_ = true;
    ++buildingObjects_;
    return o;
}

void Scene::FinishBuilding(GameObject& root) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->building_) --buildingObjects_;
        o->building_ = false;
        for (GameObject* c : o->children_) stack.push_back(c);
    }
    if (root.activeInHierarchy()) root.ActivateTree(true);
}

// Marks every descendant too, so the frame phases need only look at a component's own object and
// not climb its parents.
void Scene::Destroy(GameObject& object) {
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (GameObject* c : o->children_) stack.push_back(c);
    }
    anyDestroyPending_ = true;
}

void Scene::DestroyImmediate(GameObject& object) {
    // The activation walking this tree would go on over freed objects. Objects still being built
    // have run no moments and can always go.
    if (activating_ > 0 && !object.building_) {
        Log::Warning("{}: destroyed at the end of the frame, not during an activation change", object.path());
        Destroy(object);
        return;
    }
    DestroyNow(object);
}

void Scene::KeepAlive(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    root->keepAlive_ = true;
}

void Scene::DestroyNow(GameObject& object) {
    if (object.activeInHierarchy() && !object.building_) {
        object.activeSelf_ = false;  // reads inactive during its own OnDisable, as a deactivation does
        ++activationChanges_;
        object.ActivateTree(false);
    }
    std::vector<GameObject*> tree{&object};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (GameObject* c : tree[i]->children_) tree.push_back(c);
    for (GameObject* o : tree) {
        scheduler_.StopAllOn(*o);
        for (const auto& c : o->components_)
            if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    for (GameObject* o : tree) {
        if (o->building_) --buildingObjects_;
        o->life_->alive = false;
        for (const auto& c : o->components_) {
            c->life_->alive = false;
            if (c->enabledCalled_) Disabled(*c);
        }
    }
    if (object.parent_) std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
    ++activationChanges_;
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) {
        return std::find(tree.begin(), tree.end(), o.get()) != tree.end();
    });
}

std::uint8_t Scene::PassesOf(const Component& c) {
    const TypeInfo* type = c.type_;
    if (!type) return kAllPasses;
    return static_cast<std::uint8_t>((type->hasStart ? kStartPass : 0) | (type->hasUpdate ? kUpdatePass : 0) |
                                     (type->hasGui ? kGuiPass : 0));
}

void Scene::Enabled(Component& c) {
    const EnabledEntry entry{c.object_->creationOrder_, c.attachOrder_, &c, PassesOf(c)};
    if (!c.started_) startsWaiting_ = true;
    enabled_.insert(std::upper_bound(enabled_.begin(), enabled_.end(), entry), entry);
    ++enabledChanges_;
}

void Scene::Disabled(Component& c) {
    const EnabledEntry entry{c.object_->creationOrder_, c.attachOrder_, &c, 0};
    const auto at = std::lower_bound(enabled_.begin(), enabled_.end(), entry);
    if (at == enabled_.end() || at->component != &c) return;
    enabled_.erase(at);
    ++enabledChanges_;
}

std::size_t Scene::EnabledAfter(const EnabledEntry& entry) const {
    return static_cast<std::size_t>(std::upper_bound(enabled_.begin(), enabled_.end(), entry) - enabled_.begin());
}

void Scene::FlushDestroyed() {
    while (anyDestroyPending_) {
        // Cleared before the pass: a Destroy made from an OnDestroy sets it again and brings
        // another round.
        anyDestroyPending_ = false;
        std::vector<GameObject*> tops;
        // With A and its child B both marked, only A is listed. DestroyNow(A) frees B as well, so
        // an entry for B would dangle.
        for (const auto& o : objects_)
            if (o->destroyPending_ && !(o->parent_ && o->parent_->destroyPending_)) tops.push_back(o.get());
        for (GameObject* o : tops) DestroyNow(*o);
    }
}

void Scene::Clear() {
    for (GameObject* root : roots())
        if (!root->keepAlive_) Destroy(*root);
    FlushDestroyed();
}

void Scene::Load(std::string_view resourcePath) {
    Clear();
    sourcePath_ = resourcePath;
    LoadSceneFile(*this, resourcePath);
}

GameObject& Scene::Instantiate(const Template& tmpl, GameObject* parent) {
    return InstantiateTemplate(*this, tmpl, parent, nullptr, nullptr);
}

GameObject& Scene::Instantiate(const Template& tmpl, const Vector3& position, const Vector3& eulerAngles,
                               GameObject* parent) {
    return InstantiateTemplate(*this, tmpl, parent, &position, &eulerAngles);
}

// "Canvas/Panel" splits into root "Canvas" and rest "Panel". If one root of that name lacks the
// rest, the next root with the same name is tried.
GameObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->parent_ || o->name != rootName || o->destroyPending_) continue;
        if (slash == std::string_view::npos) return o.get();
        if (GameObject* found = o->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->parent_) out.push_back(o.get());
    return out;
}

void Scene::RunStarts() {
    // Every component is marked started, with or without a Start of its own, so the walk meets
    // them all; it is skipped while none that is enabled waits for it.
    if (!startsWaiting_) return;
    startsWaiting_ = false;
    ForEachEnabledComponent([this](Component& c) {
        if (c.started_) return;
        if (!c.awoken_ || !c.enabledCalled_ || c.gameObject().destroyPending_) {
            startsWaiting_ = true;
            return;
        }
        c.started_ = true;
        if (c.type_ && !c.type_->hasStart) return;
        Guarded(c, "Start", [&] { c.Start(); });
    });
}

void Scene::RunUpdates() {
    ForEachEnabledComponent(
        [](Component& c) {
            if (!c.started_ || !c.enabledCalled_ || c.gameObject().destroyPending_) return;
            Guarded(c, "Update", [&] { c.Update(); });
        },
        kUpdatePass);
}

}  // namespace engine
