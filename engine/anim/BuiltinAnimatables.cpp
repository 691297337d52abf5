// The animatable properties of the core components: the transform and the sprite renderer.
#include "engine/anim/Animatable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Registers one float property per axis, so the prefix "Transform.localScale" gives names ending
// in .x, .y and .z. The lambdas copy the member pointer and axis, since both are gone once this
// function returns.
void RegisterVector(const std::string& prefix, Vector3 Transform::*member) {
    static constexpr const char* kAxes[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis)
        RegisterAnimatable(
            prefix + "." + kAxes[axis],
            [member, axis](GameObject& o, float v) { (o.transform().*member)[axis] = v; },
            [member, axis](const GameObject& o) { return (o.transform().*member)[axis]; });
}

// The renderer is looked up on each call, so no pointer to it is kept. On an object without one, a
// write does nothing and a read gives 0.
void RegisterColorChannel(const std::string& name, float Color::*channel) {
    RegisterAnimatable(
        name,
        [channel](GameObject& o, float v) {
            if (auto* r = o.GetComponent<SpriteRenderer>()) r->color.*channel = v;
        },
        [channel](const GameObject& o) {
            const auto* r = o.GetComponent<SpriteRenderer>();
            return r ? r->color.*channel : 0.0f;
        });
}

// The variable exists for its initialiser, which registers the properties during static
// initialisation without any explicit call.
[[maybe_unused]] const bool registered = [] {
    RegisterVector("Transform.localPosition", &Transform::localPosition);
    RegisterVector("Transform.localScale", &Transform::localScale);
    RegisterVector("Transform.localEulerAngles", &Transform::localEulerAngles);
    RegisterColorChannel("SpriteRenderer.color.r", &Color::r);
    RegisterColorChannel("SpriteRenderer.color.g", &Color::g);
    RegisterColorChannel("SpriteRenderer.color.b", &Color::b);
    RegisterColorChannel("SpriteRenderer.color.a", &Color::a);
    return true;
}();

}  // namespace
}  // namespace engine
