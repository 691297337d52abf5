/*
 * Binds a button to a component's operation by name, in two stages. Read checks the JSON and takes
 * the method and argument at once, but leaves the target to a deferred lookup that also checks the
 * argument count. Invoke finds the method again by name at each call and runs it under a guard, so
 * calls put together in code, which never went through Read, work the same way.
 */
#include "engine/ui/ButtonCall.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Guard.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// Operations get their argument as text, so the JSON types are flattened here: true becomes "true"
// and a string stays as it is. Anything else, null included, ends in Fail.
std::string ArgumentText(const JsonValue& v) {
    if (v.isString()) return v.asString();
    if (v.isBool()) return v.asBool() ? "true" : "false";
    if (v.isNumber()) return detail::FloatText(v.asFloat());
    v.Fail("expected a text, a number or true/false");
}
}  // namespace

bool ButtonCall::Invoke(const Component& owner) const {
    Component* c = target.get();
    if (!c) {
        Log::Warning("{}: {} call {}: its target is gone", owner.gameObject().path(), owner.typeName(), method);
        return false;
    }
    const MethodInfo* m = c->type() ? c->type()->FindMethod(method) : nullptr;
    if (!m) {
        // Only calls put together in code can get here: loading checks the operation.
        Log::Error("{}: {} has no operation {}", c->gameObject().path(), c->typeName(), method);
        return false;
    }
    // No arg gives an empty list, while an empty text still counts as one argument.
    const Arguments args = arg ? Arguments(&*arg, 1) : Arguments();
    return Guarded(*c, method, [&] { m->call(*c, args); });
}

void FieldTraits<ButtonCall>::Read(ButtonCall& out, const JsonValue& v) {
    if (!v.isObject()) v.Fail("expected {\"target\": \"Object#Type\", \"method\": \"Name\", \"arg\": ...}");
    v.ForEachMember([](std::string_view key, const JsonValue& m) {
        if (key != "target" && key != "method" && key != "arg")
            m.Fail("unknown member \"" + std::string(key) + "\" of a button call (target, method, arg)");
    });
    const JsonValue targetValue = v["target"];
    if (targetValue.isNull()) targetValue.Fail("a button call needs a target");
    out.method = v["method"].asString();
    out.arg.reset();
    if (v.has("arg")) out.arg = ArgumentText(v["arg"]);

    const std::string method = out.method;
    const std::size_t arity = out.arg ? 1 : 0;
    const std::string file = v.context().file(), path = targetValue.path();
    // The callbacks may run after Read has returned, so they hold their own copies of the method,
    // file and path. The call itself is held by reference and must stay at the same address until
    // its target is resolved.
    v.context().DeferComponent(
        targetValue, "component with an operation \"" + method + "\"",
        [method](const Component& c) { return c.type() && c.type()->FindMethod(method); },
        [&out, method, arity, file, path](Component* c) {
            const MethodInfo* m = c->type()->FindMethod(method);
            // A call with "arg": "4" has arity 1, so binding it to an operation that takes nothing
            // throws here, at load, and not at the first click.
            if (m->arity != arity)
                throw LoadError(file, path,
                                c->typeName() + "." + method + " takes " + std::to_string(m->arity) +
                                    " argument(s), the call gives " + std::to_string(arity));
            out.target = Ref<Component>(c);
        });
}

std::string FieldTraits<ButtonCall>::Text(const ButtonCall& v) {
    return detail::ComponentText(v.target.get()) + "." + v.method + "(" + v.arg.value_or("") + ")";
}

}  // namespace engine
