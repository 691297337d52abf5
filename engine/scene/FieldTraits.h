/*
 * Picks, by the static type of a field, the code that fills it from a JSON node, prints it as text
 * and sets it from text. Read reports bad input by throwing through JsonValue, while Parse reports
 * it by returning false. Plain values are complete once Read returns, but component references are
 * only queued in the LoadContext and written when it resolves them, so the fields holding them
 * must not move until then. Vectors hand each element to the traits of its own type.
 */
#pragma once
// How each kind of field is read from a scene file, written as text and parsed from text.
// Specialise FieldTraits<T> to give a new kind of field to the registry.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/data/Curve.h"
#include "engine/scene/Json.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Only declared, so using a field type that has no specialisation fails to compile. Enable gives
// partial specialisations a place for a condition, as enumerations and component references use
// below.
template <class T, class Enable = void>
struct FieldTraits;  // static void Read(T&, const JsonValue&); static std::string Text(const T&);
                     // static bool Parse(T&, std::string_view)

// Optional names for an enumeration's values, in order of their numbers: scene files may then
// write either the number or the name.
template <class E>
std::vector<std::string_view> EnumNames() {
    // With no names, Text prints the number, Parse takes only a number and Read rejects every
    // string.
    return {};
}

namespace detail {
std::string ObjectText(const GameObject* object);
std::string ComponentText(const Component* component);
// ok is reported apart from the pointer, so a null result alone does not tell the caller whether
// the text was accepted.
GameObject* ParseObjectPath(const Scene& scene, std::string_view text, bool& ok);
Component* ParseComponentPath(const Scene& scene, std::string_view text, bool& ok);
bool ParseInt(std::string_view text, int& out);
bool ParseFloat(std::string_view text, float& out);
std::string FloatText(float value);
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static void Read(bool& out, const JsonValue& v) { out = v.asBool(); }
    static std::string Text(bool v) { return v ? "true" : "false"; }
    static bool Parse(bool& out, std::string_view t) {
        // The comma operator assigns first and then yields true. Matching is exact, so "True"
        // fails, and out keeps its value on failure.
        if (t == "true" || t == "1") return out = true, true;
        if (t == "false" || t == "0") return out = false, true;
        return false;
    }
};

template <>
struct FieldTraits<int> {
    static void Read(int& out, const JsonValue& v) { out = v.asInt(); }
    static std::string Text(int v) { return std::to_string(v); }
    static bool Parse(int& out, std::string_view t) { return detail::ParseInt(t, out); }
};

template <>
struct FieldTraits<float> {
    static void Read(float& out, const JsonValue& v) { out = v.asFloat(); }
    static std::string Text(float v) { return detail::FloatText(v); }
    static bool Parse(float& out, std::string_view t) { return detail::ParseFloat(t, out); }
};

template <>
struct FieldTraits<std::string> {
    static void Read(std::string& out, const JsonValue& v) { out = v.asString(); }
    static std::string Text(const std::string& v) { return v; }
    static bool Parse(std::string& out, std::string_view t) { return out = std::string(t), true; }
};

template <>
struct FieldTraits<Vector2> {
    static void Read(Vector2& out, const JsonValue& v);
    static std::string Text(const Vector2& v);
    static bool Parse(Vector2& out, std::string_view t);
};
template <>
struct FieldTraits<Vector3> {
    static void Read(Vector3& out, const JsonValue& v);
    static std::string Text(const Vector3& v);
    static bool Parse(Vector3& out, std::string_view t);
};
// Colours are [r, g, b] or [r, g, b, a] with components 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
    static void Read(Color& out, const JsonValue& v);
    static std::string Text(const Color& v);
    static bool Parse(Color& out, std::string_view t);
};
// Curves are {"keys": [[time, value, inTangent, outTangent], ...], "pre": "clamp", "post": "loop"}.
template <>
struct FieldTraits<Curve> {
    static void Read(Curve& out, const JsonValue& v);
    static std::string Text(const Curve& v);
    static bool Parse(Curve&, std::string_view) { return false; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& out, const JsonValue& v) {
        // A name's index is its value: with the names {"A", "B"}, "B" reads as 1. A string that
        // matches no name ends in Fail, which throws, so even "1" in quotes does not reach asInt.
        if (v.isString()) {
            const std::string name = v.asString();
            const auto names = EnumNames<E>();
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == name) return void(out = static_cast<E>(i));
            v.Fail("unknown value \"" + name + "\"");
        }
        out = static_cast<E>(v.asInt());
    }
    static std::string Text(E v) {
        const auto names = EnumNames<E>();
        // A negative value becomes a huge index here, so it is printed as a number, like a value
        // past the last name.
        const auto i = static_cast<std::size_t>(v);
        return i < names.size() ? std::string(names[i]) : std::to_string(static_cast<int>(v));
    }
    static bool Parse(E& out, std::string_view t) {
        const auto names = EnumNames<E>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == t) return out = static_cast<E>(i), true;
        // Unlike Read, this accepts a number given as text, and the number need not have a name.
        int n = 0;
        if (!detail::ParseInt(t, n)) return false;
        out = static_cast<E>(n);
        return true;
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(std::vector<T>& out, const JsonValue& v) {
        if (!v.isArray()) v.Fail("expected an array");
        // Emptied first so that resize makes every element afresh and nothing of the old contents
        // survives.
        out.clear();
        out.resize(v.size());  // resized once: deferred references keep pointing at the elements
        for (std::size_t i = 0; i < out.size(); ++i) FieldTraits<T>::Read(out[i], v[i]);
    }
    static std::string Text(const std::vector<T>& v) {
        std::string s = "[";
        for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + FieldTraits<T>::Text(v[i]);
        return s + "]";
    }
    static bool Parse(std::vector<T>&, std::string_view) { return false; }
};

template <>
struct FieldTraits<Ref<GameObject>> {
    static void Read(Ref<GameObject>& out, const JsonValue& v);
    static std::string Text(const Ref<GameObject>& v);
    // References take the scene as well, so code that calls Parse must treat them apart from the
    // other kinds of field.
    static bool Parse(Ref<GameObject>& out, std::string_view t, const Scene& scene);
};

template <>
struct FieldTraits<Ref<Transform>> {
    static void Read(Ref<Transform>& out, const JsonValue& v);
    static std::string Text(const Ref<Transform>& v);
    static bool Parse(Ref<Transform>& out, std::string_view t, const Scene& scene);
};

std::string DemangledName(const std::type_info& type);

template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    // The setter holds out by reference and runs when the context resolves its queue, or at once
    // for null. The filter also accepts classes derived from C, and the type name serves only the
    // error messages.
    static void Read(Ref<C>& out, const JsonValue& v) {
        v.context().DeferComponent(
            v, DemangledName(typeid(C)),
            [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; },
            [&out](Component* c) { out = Ref<C>(dynamic_cast<C*>(c)); });
    }
    static std::string Text(const Ref<C>& v) { return detail::ComponentText(v.get()); }
    static bool Parse(Ref<C>& out, std::string_view t, const Scene& scene) {
        bool ok = false;
        Component* c = detail::ParseComponentPath(scene, t, ok);
        C* typed = dynamic_cast<C*>(c);
        // A component of another type is refused before out is written. When c is null, typed is
        // null too and ok alone decides the result.
        if (c && !typed) return false;
        out = Ref<C>(typed);
        return ok;
    }
};

}  // namespace engine
