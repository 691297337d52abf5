#pragma once
// One registry of component types: their fields (set by scene files, read and written by scripts)
// and their operations (called by buttons, animation events, delayed calls and scripts by name).
//
//   ENGINE_REGISTER(LevelBlock, "LevelBlock") {
//       t.field("isStartBlock", &LevelBlock::isStartBlock);
//       t.method("RespawnCristals", &LevelBlock::RespawnCristals);
//   }
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// The three functions expect a component of the type that registered the field, or one derived
// from it, because they cast without checking. Looking the field up through the component's own
// type guarantees that.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const JsonValue&)> read;
    std::function<std::string(const Component&)> text;
    std::function<bool(Component&, std::string_view)> parse;  // false: not a valid value
};

using Arguments = std::span<const std::string>;

struct MethodInfo {
    std::string name;
    std::size_t arity = 0;
    // Calls the operation; the result in text ("" for none). Throws std::invalid_argument when
    // the arguments do not fit.
    std::function<std::string(Component&, Arguments)> call;
};

class TypeInfo {
public:
    TypeInfo(std::string name, std::type_index type) : name(std::move(name)), type(type) {}

    std::string name;
    std::type_index type;
    std::optional<std::type_index> baseType;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;                       // declaration order
    std::vector<MethodInfo> methods;
    // Whether the type has a Start, Update or OnGUI of its own (or a base's other than
    // Component's): the frame's passes skip the calls that would do nothing.
    bool hasStart = true, hasUpdate = true, hasGui = true;

    const TypeInfo* base() const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    // True when this type or one of its registered bases has this name.
    bool IsA(std::string_view typeName) const;
};

class Registry {
public:
    static Registry& Get();
    TypeInfo& Add(std::string name, std::type_index type);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

namespace detail {
// References are read as object paths of the scene the component lives in.
template <class T>
bool ParseValue(T& out, std::string_view text, const Component& owner) {
    // Chosen at compile time: traits whose Parse accepts a scene get the owner's scene, and other
    // traits parse from the text alone.
    if constexpr (requires(const Scene& scene) { FieldTraits<T>::Parse(out, text, scene); })
        return FieldTraits<T>::Parse(out, text, owner.gameObject().scene());
    else
        return FieldTraits<T>::Parse(out, text);
}
template <class T>
std::decay_t<T> ParseArgument(const Component& owner, std::string_view text, std::string_view op, std::size_t index) {
    // The decayed type gives a parameter such as const std::string& a real value to parse into.
    // The error counts from one, so index 0 is reported as argument 1.
    std::decay_t<T> value{};
    if (!ParseValue(value, text, owner))
        throw std::invalid_argument(std::string(op) + ": argument " + std::to_string(index + 1) + " \"" +
                                    std::string(text) + "\" is not valid");
    return value;
}
template <class R>
std::string ResultText(R&& r) {
    return FieldTraits<std::decay_t<R>>::Text(r);
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        // A type has one registered base; a second call replaces the first.
        info_.baseType = std::type_index(typeid(B));
        return *this;
    }

    template <class F>
    TypeBuilder& field(std::string name, F T::*member) {
        // The JSON reader works directly on the component's member, so a deferred reference can be
        // written there later without a temporary. The casts need T to be the component's type or
        // a base of it.
        info_.fields.push_back(FieldInfo{
            std::move(name),
            [member](Component& c, const JsonValue& v) { FieldTraits<F>::Read(static_cast<T&>(c).*member, v); },
            [member](const Component& c) { return FieldTraits<F>::Text(static_cast<const T&>(c).*member); },
            [member](Component& c, std::string_view t) {
                // Parsed into a temporary first, so text that is not valid leaves the member
                // unchanged.
                F value{};
                if (!detail::ParseValue(value, t, c)) return false;
                static_cast<T&>(c).*member = std::move(value);
                return true;
            }});
        return *this;
    }

    // A property read and written through the component's own getter and setter.
    template <class G, class S>
    TypeBuilder& property(std::string name, G (T::*getter)() const, void (T::*setter)(S)) {
        using V = std::decay_t<G>;
        info_.fields.push_back(FieldInfo{
            std::move(name),
            [setter](Component& c, const JsonValue& v) {
                // References resolve after the whole file is read: the value they are written
                // into must outlive this call, and the setter gets it once they are in.
                auto value = std::make_shared<V>();
                LoadContext& context = v.context();
                // Comparing the count before and after Read shows whether the value holds
                // unresolved references. If 3 were pending and 5 are now, two belong to this value
                // and the setter has to wait; if it is still 3, the setter runs at once.
                const std::size_t pendingBefore = context.pendingCount();
                FieldTraits<V>::Read(*value, v);
                T& self = static_cast<T&>(c);
                if (context.pendingCount() == pendingBefore) return (self.*setter)(*value);
                // The captured shared_ptr keeps the value alive until its references are filled
                // in. The step is queued behind them, so the setter receives the completed value.
                context.AfterReferences([&self, setter, value] { (self.*setter)(*value); });
            },
            [getter](const Component& c) { return FieldTraits<V>::Text((static_cast<const T&>(c).*getter)()); },
            [setter](Component& c, std::string_view t) {
                V value{};
                // A failed parse returns before the setter is called, so the property and any side
                // effects of its setter are left alone.
                if (!detail::ParseValue(value, t, c)) return false;
                (static_cast<T&>(c).*setter)(value);
                return true;
            }});
        return *this;
    }

    template <class R, class... A>
    TypeBuilder& method(std::string name, R (T::*fn)(A...)) {
        // Wraps the member function in a callable that takes the object first, so const and
        // non-const methods share AddMethod and Invoke.
        return AddMethod<R, A...>(std::move(name), [fn](T& self, A... a) -> R { return (self.*fn)(a...); });
    }
    template <class R, class... A>
    TypeBuilder& method(std::string name, R (T::*fn)(A...) const) {
        return AddMethod<R, A...>(std::move(name), [fn](T& self, A... a) -> R { return (self.*fn)(a...); });
    }

private:
    template <class R, class... A, class Call>
    TypeBuilder& AddMethod(std::string name, Call call) {
        // The full name, such as "LevelBlock.RespawnCristals", is stored in the closure so that
        // argument errors can say which operation was called.
        const std::string opName = info_.name + "." + name;
        info_.methods.push_back(MethodInfo{
            name, sizeof...(A), [call, opName](Component& c, Arguments args) -> std::string {
                // The count must match exactly; default arguments of the C++ method are not
                // applied. This check also keeps the indexing in Invoke within range.
                if (args.size() != sizeof...(A))
                    throw std::invalid_argument(opName + " takes " + std::to_string(sizeof...(A)) +
                                                " argument(s), got " + std::to_string(args.size()));
                return Invoke<R, A...>(call, static_cast<T&>(c), args, std::index_sequence_for<A...>{}, opName);
            }});
        return *this;
    }
    template <class R, class... A, class Call, std::size_t... I>
    static std::string Invoke(const Call& call, T& self, Arguments args, std::index_sequence<I...>,
                              const std::string& opName) {
        // The index sequence pairs each parameter type with its text: for two parameters, args[0]
        // and args[1] are parsed as the first and second type. All are parsed before the call, so
        // a bad argument throws without running the operation. A void result needs its own branch
        // because there is no value to turn into text.
        if constexpr (std::is_void_v<R>) {
            call(self, detail::ParseArgument<A>(self, args[I], opName, I)...);
            return "";
        } else {
            return detail::ResultText(call(self, detail::ParseArgument<A>(self, args[I], opName, I)...));
        }
    }
    TypeInfo& info_;
};

namespace detail {
// A moment that T leaves as Component's own names Component's member; one it cannot be asked
// about (declared private) counts as its own.
#define ENGINE_OWN_MOMENT(Moment)                                                                 \
    template <class T>                                                                            \
    constexpr bool Own##Moment() {                                                                \
        if constexpr (requires { &T::Moment; })                                                   \
            return !std::is_same_v<decltype(&T::Moment), decltype(&Component::Moment)>;            \
        else                                                                                      \
            return true;                                                                          \
    }
ENGINE_OWN_MOMENT(Start)
ENGINE_OWN_MOMENT(Update)
ENGINE_OWN_MOMENT(OnGUI)
#undef ENGINE_OWN_MOMENT
}  // namespace detail

template <class T>
bool RegisterType(std::string name, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info = Registry::Get().Add(std::move(name), typeid(T));
    info.hasStart = detail::OwnStart<T>();
    info.hasUpdate = detail::OwnUpdate<T>();
    info.hasGui = detail::OwnOnGUI<T>();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(info);
    describe(builder);
    return true;
}

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// Declares the describe function, registers the type through a static bool, then opens the
// function's definition, so the braces after the macro become its body and t is the builder. The
// line number keeps the names apart when one source file registers several types, so each use
// needs its own line.
#define ENGINE_REGISTER(Type, Name)                                                              \
    static void ENGINE_CONCAT(engine_describe_, __LINE__)(::engine::TypeBuilder<Type>&);         \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engine_registered_, __LINE__) =             \
        ::engine::RegisterType<Type>(Name, &ENGINE_CONCAT(engine_describe_, __LINE__));          \
    static void ENGINE_CONCAT(engine_describe_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<Type> & t)
