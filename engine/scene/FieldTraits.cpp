/*
 * Converts field values in three ways: Read takes them from JSON, Text writes them as words and
 * Parse reads typed text. Read reports bad input through Fail on the JSON value, while Parse
 * returns false. The number and colour forms share the small parsers at the top, and references to
 * objects and components are resolved by path in a given scene.
 */
#include "engine/scene/FieldTraits.h"

#include "engine/scene/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <charconv>
#include <cstdio>

namespace engine {
namespace {
// Splits at spaces and commas, any run of them counting as one, so "1, 2" gives "1" and "2". The
// words are views into the given text and last no longer than it does.
std::vector<std::string_view> SplitWords(std::string_view t) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && (t[i] == ' ' || t[i] == ',')) ++i;
        std::size_t j = i;
        while (j < t.size() && t[j] != ' ' && t[j] != ',') ++j;
        // After trailing separators no word is left, and nothing is added.
        if (j > i) out.push_back(t.substr(i, j - i));
        i = j;
    }
    return out;
}

// Accepts from minCount to N numbers and leaves the elements without a word as they were, so
// callers fill in the defaults first. A bad word can leave earlier elements changed, which is why
// callers parse into a local array and copy it only on success.
template <std::size_t N>
bool ParseFloats(std::string_view t, float (&out)[N], std::size_t minCount) {
    const auto words = SplitWords(t);
    if (words.size() < minCount || words.size() > N) return false;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (!detail::ParseFloat(words[i], out[i])) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes the colour only when every digit is valid, so a caller can try another form after a
// failure.
bool ParseHexColor(std::string_view t, Color& out) {
    if (t.size() != 7 && t.size() != 9) return false;
    if (t[0] != '#') return false;
    float parts[4] = {1, 1, 1, 1};
    // Each step takes two digits after the '#': "#FF8000" runs three times and gives 1, 128 / 255
    // (about 0.5) and 0, with alpha left at 1. Nine characters run a fourth time for alpha.
    for (std::size_t i = 0; i * 2 + 1 < t.size(); ++i) {
        const int hi = HexDigit(t[1 + i * 2]), lo = HexDigit(t[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

const char* WrapName(WrapMode m) {
    switch (m) {
        case WrapMode::Clamp: return "clamp";
        case WrapMode::Loop: return "loop";
        case WrapMode::PingPong: return "pingpong";
    }
    return "clamp";
}

WrapMode ReadWrap(const JsonValue& v) {
    const std::string s = v.asString();
    if (s == "clamp") return WrapMode::Clamp;
    if (s == "loop") return WrapMode::Loop;
    if (s == "pingpong") return WrapMode::PingPong;
    // Nothing is returned after this, so Fail must not return.
    v.Fail("unknown wrap mode \"" + s + "\" (clamp, loop or pingpong)");
}
}  // namespace

namespace detail {
// The whole text must be the number: "12x" fails because parsing stops before the x, though by
// then `out` already holds 12.
bool ParseInt(std::string_view t, int& out) {
    const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && !t.empty();
}

bool ParseFloat(std::string_view t, float& out) {
    const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && !t.empty();
}

// to_chars without a precision writes the shortest text that reads back as the same float, which
// fits easily in the buffer.
std::string FloatText(float value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string ObjectText(const GameObject* object) { return object ? object->path() : "none"; }

std::string ComponentText(const Component* component) {
    return component ? component->gameObject().path() + "#" + component->typeName() : "none";
}

// A null result has two meanings, told apart by `ok`: true for the word "none", false when the
// scene has no such object.
GameObject* ParseObjectPath(const Scene& scene, std::string_view text, bool& ok) {
    ok = false;
    if (text == "none") return ok = true, nullptr;
    GameObject* o = scene.Find(text);
    ok = o != nullptr;
    return o;
}

// Takes "path#Type", or a path alone for the object's first component. An object without
// components fails in that case.
Component* ParseComponentPath(const Scene& scene, std::string_view text, bool& ok) {
    ok = false;
    if (text == "none") return ok = true, nullptr;
    const auto hash = text.find('#');
    GameObject* o = ParseObjectPath(scene, text.substr(0, hash), ok);
    // Clears `ok` again because "none#Type" gets here with it set to true by ParseObjectPath.
    if (!o) return ok = false, nullptr;
    Component* c = hash == std::string_view::npos ? (o->components().empty() ? nullptr : o->components()[0].get())
                                                  : o->GetComponent(text.substr(hash + 1));
    ok = c != nullptr;
    return c;
}
}  // namespace detail

void FieldTraits<Vector2>::Read(Vector2& out, const JsonValue& v) {
    if (!v.isArray() || v.size() != 2) v.Fail("expected [x, y]");
    out = {v.FloatAt(0), v.FloatAt(1)};
}
std::string FieldTraits<Vector2>::Text(const Vector2& v) {
    return detail::FloatText(v.x) + " " + detail::FloatText(v.y);
}
bool FieldTraits<Vector2>::Parse(Vector2& out, std::string_view t) {
    float f[2] = {0, 0};
    if (!ParseFloats(t, f, 2)) return false;
    out = {f[0], f[1]};
    return true;
}

void FieldTraits<Vector3>::Read(Vector3& out, const JsonValue& v) {
    if (!v.isArray() || (v.size() != 2 && v.size() != 3)) v.Fail("expected [x, y] or [x, y, z]");
    out = {v.FloatAt(0), v.FloatAt(1), v.size() == 3 ? v.FloatAt(2) : 0.0f};
}
std::string FieldTraits<Vector3>::Text(const Vector3& v) {
    return detail::FloatText(v.x) + " " + detail::FloatText(v.y) + " " + detail::FloatText(v.z);
}
// Two numbers are enough: "1 2" gives z = 0.
bool FieldTraits<Vector3>::Parse(Vector3& out, std::string_view t) {
    float f[3] = {0, 0, 0};
    if (!ParseFloats(t, f, 2)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

void FieldTraits<Color>::Read(Color& out, const JsonValue& v) {
    if (v.isString()) {
        if (!ParseHexColor(v.asString(), out)) v.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    if (!v.isArray() || (v.size() != 3 && v.size() != 4)) v.Fail("expected [r, g, b] or [r, g, b, a]");
    out = {v.FloatAt(0), v.FloatAt(1), v.FloatAt(2), v.size() == 4 ? v.FloatAt(3) : 1.0f};
}
std::string FieldTraits<Color>::Text(const Color& v) {
    return detail::FloatText(v.r) + " " + detail::FloatText(v.g) + " " + detail::FloatText(v.b) + " " +
           detail::FloatText(v.a);
}
// The hex form is tried first, then three or four plain numbers; with three, alpha is 1.
bool FieldTraits<Color>::Parse(Color& out, std::string_view t) {
    if (ParseHexColor(t, out)) return true;
    float f[4] = {1, 1, 1, 1};
    if (!ParseFloats(t, f, 3)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

// Starts from an empty curve, so reading into a used one does not add to its old keys. A plain
// number stands for a constant curve.
void FieldTraits<Curve>::Read(Curve& out, const JsonValue& v) {
    out = Curve{};
    if (v.isNumber()) return void(out = Curve::Constant(v.asFloat()));
    if (!v.isObject()) v.Fail("expected a curve {\"keys\": [[time, value, in, out], ...]}");
    v.ForEachMember([&](std::string_view key, const JsonValue& m) {
        if (key == "keys") {
            for (std::size_t i = 0; i < m.size(); ++i) {
                const JsonValue k = m[i];
                if (!k.isArray() || (k.size() != 2 && k.size() != 4)) k.Fail("expected [time, value] or [time, value, in, out]");
                // A key of two numbers gets flat tangents.
                Keyframe key{k.FloatAt(0), k.FloatAt(1), 0, 0};
                if (k.size() == 4) key.inTangent = k.FloatAt(2), key.outTangent = k.FloatAt(3);
                // Equal times pass: 0, 1, 1 is accepted, while 0, 1, 0.5 fails at the third key.
                if (!out.keys.empty() && key.time < out.keys.back().time) k.Fail("keys must be in time order");
                out.keys.push_back(key);
            }
        } else if (key == "pre") {
            out.preWrap = ReadWrap(m);
        } else if (key == "post") {
            out.postWrap = ReadWrap(m);
        } else {
            m.Fail("unknown curve member \"" + std::string(key) + "\"");
        }
    });
}
// A summary only: it gives the number of keys and the wrap modes, not the keys themselves.
std::string FieldTraits<Curve>::Text(const Curve& v) {
    std::string s = "curve(" + std::to_string(v.keys.size()) + " keys, " + WrapName(v.preWrap) + ", " +
                    WrapName(v.postWrap) + ")";
    return s;
}

// The callback holds `out` by reference, so the field must stay at the same address until the
// callback has run.
void FieldTraits<Ref<GameObject>>::Read(Ref<GameObject>& out, const JsonValue& v) {
    v.context().DeferObject(v, [&out](GameObject* o) { out = Ref<GameObject>(o); });
}
std::string FieldTraits<Ref<GameObject>>::Text(const Ref<GameObject>& v) { return detail::ObjectText(v.get()); }
// Unlike the number forms, a failed lookup still changes the field: it becomes null and the result
// is false. "none" also gives null, but succeeds.
bool FieldTraits<Ref<GameObject>>::Parse(Ref<GameObject>& out, std::string_view t, const Scene& scene) {
    bool ok = false;
    out = Ref<GameObject>(detail::ParseObjectPath(scene, t, ok));
    return ok;
}

// Named by its object's path, since the reference is taken from that object's transform; a null
// object gives a null reference.
void FieldTraits<Ref<Transform>>::Read(Ref<Transform>& out, const JsonValue& v) {
    v.context().DeferObject(v, [&out](GameObject* o) { out = Ref<Transform>(o ? &o->transform() : nullptr); });
}
std::string FieldTraits<Ref<Transform>>::Text(const Ref<Transform>& v) {
    return detail::ObjectText(v ? &v->gameObject() : nullptr);
}
bool FieldTraits<Ref<Transform>>::Parse(Ref<Transform>& out, std::string_view t, const Scene& scene) {
    bool ok = false;
    GameObject* o = detail::ParseObjectPath(scene, t, ok);
    out = Ref<Transform>(o ? &o->transform() : nullptr);
    return ok;
}

}  // namespace engine
