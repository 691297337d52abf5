/*
 * Keeps the list sorted as entries arrive, so that reading it needs no sort. The sort key is taken
 * once, on adding.
 */
#include "engine/render/WorldDrawables.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <tuple>

namespace engine {

void WorldDrawables::Add(const Component& component, Kind kind) {
    const GameObject& object = component.gameObject();
    const auto& components = object.components();
    // The place among the object's components is the second half of the key, so the component must
    // already be in that list.
    const auto at = std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == &component; });
    const Entry entry{&component, kind, object.creationOrder(), static_cast<std::size_t>(at - components.begin())};
    const auto before = [](const Entry& a, const Entry& b) {
        return std::tie(a.objectOrder, a.componentIndex) < std::tie(b.objectOrder, b.componentIndex);
    };
    const auto place = std::lower_bound(entries_.begin(), entries_.end(), entry, before);
    // The key is unique to a component, so the search lands on its own entry if it is already
    // listed, and adding twice keeps one.
    if (place != entries_.end() && place->component == &component) return;
    entries_.insert(place, entry);
}

void WorldDrawables::Remove(const Component& component) {
    std::erase_if(entries_, [&](const Entry& e) { return e.component == &component; });
}

void WorldDrawables::AddToCurrent(const Component& component, Kind kind) { Engine::Current().Get<WorldDrawables>().Add(component, kind); }

void WorldDrawables::RemoveFromCurrent(const Component& component) {
    if (Engine* engine = Engine::TryCurrent())
        if (auto* list = engine->Find<WorldDrawables>()) list->Remove(component);
}

}  // namespace engine
