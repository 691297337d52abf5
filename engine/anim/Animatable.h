#pragma once
// Properties that animation clips can drive, by name ("Transform.localScale.x", "CanvasGroup.alpha").
// Each module registers the properties of its own components, so clips need no knowledge of them.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

using AnimatableSetter = std::function<void(GameObject&, float)>;
using AnimatableGetter = std::function<float(const GameObject&)>;

struct AnimatableProperty {
    std::string name;
    AnimatableSetter set;  // does nothing when the object lacks the component
    AnimatableGetter get;
};

void RegisterAnimatable(std::string name, AnimatableSetter set, AnimatableGetter get);
const AnimatableProperty* FindAnimatable(std::string_view name);

}  // namespace engine
