#include "engine/anim/Animatable.h"

#include <map>

namespace engine {
namespace {
// Function-local so that registrations from other files' static initialisers find it built.
std::map<std::string, AnimatableProperty, std::less<>>& properties() {
    static std::map<std::string, AnimatableProperty, std::less<>> map;
    return map;
}
}  // namespace

void RegisterAnimatable(std::string name, AnimatableSetter set, AnimatableGetter get) {
    AnimatableProperty property{name, std::move(set), std::move(get)};
    properties().insert_or_assign(std::move(name), std::move(property));
}

const AnimatableProperty* FindAnimatable(std::string_view name) {
    const auto& map = properties();
    const auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace engine
