#pragma once
// State of one file being loaded: its name, its root objects, and the references between its
// objects, which are resolved by object path once every object of the file exists.
#include "engine/scene/Json.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

class LoadContext {
public:
    LoadContext(std::string file, Scene& scene) : file_(std::move(file)), scene_(&scene) {}

    const std::string& file() const { return file_; }
    Scene& scene() const { return *scene_; }

    void AddRoot(GameObject& root) { roots_.push_back(&root); }
    const std::vector<GameObject*>& roots() const { return roots_; }

    // A reference "Root/Child" to an object, or "Root/Child#Type" to a component on it.
    // `accept` tells whether a component fits the field; null objects resolve to none.
    using ComponentFilter = std::function<bool(const Component&)>;
    void DeferObject(const JsonValue& value, std::function<void(GameObject*)> set);
    void DeferComponent(const JsonValue& value, std::string expectedType, ComponentFilter accept,
                        std::function<void(Component*)> set);
    // Runs `then` once every reference deferred before it has been set, so a value that holds
    // references can be handed on whole (a property's setter gets it there).
    void AfterReferences(std::function<void()> then);
    std::size_t pendingCount() const { return pending_.size(); }
    // Hands this file's pending references to the file that includes it; they keep naming this file.
    void MoveReferencesTo(LoadContext& including);
    // Resolves every deferred reference; a dangling one is a LoadError naming its JSON path.
    void ResolveAll();

private:
    struct Pending {
        std::string file;     // the file that holds the reference
        std::string path;     // JSON path of the reference
        std::string target;   // object path, with an optional "#Type"
        std::string expectedType;
        ComponentFilter accept;  // empty for object references
        std::function<void(GameObject*)> setObject;
        std::function<void(Component*)> setComponent;
        std::function<void()> then;  // set only for an AfterReferences step
    };
    GameObject* FindObject(const Pending& p, std::string_view objectPath) const;

    std::string file_;
    Scene* scene_;
    std::vector<GameObject*> roots_;
    std::vector<Pending> pending_;
};

}  // namespace engine
