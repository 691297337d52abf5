/*
 * Queues the references met while a scene file is read and fills them in later, when the objects
 * they name can be looked up. ResolveAll walks the queue in order, finds each object by its path,
 * picks a component if one is wanted and passes the result to the stored setter. The order
 * matters: an AfterReferences step may rely on the references queued before it, but not on later
 * ones.
 */
#include "engine/scene/LoadContext.h"

#include "engine/scene/Registry.h"
#include "engine/scene/GameObject.h"

namespace engine {

void LoadContext::DeferObject(const JsonValue& value, std::function<void(GameObject*)> set) {
    // Null needs no lookup and is set at once. Any other value must be a string, or asString
    // throws here.
    if (value.isNull()) return set(nullptr);
    pending_.push_back(Pending{file_, value.path(), value.asString(), {}, {}, std::move(set), {}, {}});
}

void LoadContext::DeferComponent(const JsonValue& value, std::string expectedType, ComponentFilter accept,
                                 std::function<void(Component*)> set) {
    if (value.isNull()) return set(nullptr);
    pending_.push_back(
        Pending{file_, value.path(), value.asString(), std::move(expectedType), std::move(accept), {}, std::move(set), {}});
}

GameObject* LoadContext::FindObject(const Pending& p, std::string_view objectPath) const {
    const auto slash = objectPath.find('/');
    const std::string_view rootName = objectPath.substr(0, slash);
    // Roots that share a name are tried in turn, so "A/B" is found under a second A when the first
    // has no B.
    for (GameObject* root : roots_) {
        if (root->name != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (GameObject* found = root->Find(objectPath.substr(slash + 1))) return found;
    }
    throw LoadError(p.file, p.path, "no object \"" + std::string(objectPath) + "\"");
}

void LoadContext::AfterReferences(std::function<void()> then) {
    Pending step;
    step.file = file_;
    step.then = std::move(then);
    pending_.push_back(std::move(step));
}

void LoadContext::MoveReferencesTo(LoadContext& including) {
    // Entries go behind those already queued there, and each keeps its own file name for error
    // messages.
    for (auto& p : pending_) including.pending_.push_back(std::move(p));
    pending_.clear();
}

void LoadContext::ResolveAll() {
    for (const Pending& p : pending_) {
        if (p.then) {
            p.then();
            continue;
        }
        // "A/B#T" splits into the object path "A/B" and the type name "T". Without '#', hash is
        // npos and substr takes the whole text.
        const auto hash = p.target.find('#');
        GameObject* object = FindObject(p, std::string_view(p.target).substr(0, hash));
        if (!p.setComponent) {
            if (hash != std::string::npos) throw LoadError(p.file, p.path, "expected an object, found a component");
            p.setObject(object);
            continue;
        }
        Component* found = nullptr;
        if (hash == std::string::npos) {
            // With no type name given, the first component that the filter accepts is taken.
            for (const auto& c : object->components())
                if (p.accept(*c)) { found = c.get(); break; }
            if (!found)
                throw LoadError(p.file, p.path, "\"" + p.target + "\" has no " + p.expectedType);
        } else {
            const std::string typeName = p.target.substr(hash + 1);
            found = object->GetComponent(typeName);
            if (!found) throw LoadError(p.file, p.path, "\"" + p.target + "\": no such component");
            // The lookup went by name alone, so the filter still has to confirm that the field can
            // hold this component.
            if (!p.accept(*found))
                throw LoadError(p.file, p.path, "\"" + p.target + "\" is not a " + p.expectedType);
        }
        p.setComponent(found);
    }
    pending_.clear();
}

}  // namespace engine
