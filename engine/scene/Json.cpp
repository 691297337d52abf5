#include "engine/scene/Json.h"

#include "engine/scene/LoadContext.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {
namespace {
// p must point to a nlohmann::json node, since the cast cannot check it.
const nlohmann::json& J(const void* p) { return *static_cast<const nlohmann::json*>(p); }

std::string KindName(const nlohmann::json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a boolean";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    return "an object";
}
}  // namespace

bool JsonValue::isNull() const { return J(node_).is_null(); }
bool JsonValue::isBool() const { return J(node_).is_boolean(); }
bool JsonValue::isNumber() const { return J(node_).is_number(); }
bool JsonValue::isString() const { return J(node_).is_string(); }
bool JsonValue::isArray() const { return J(node_).is_array(); }
bool JsonValue::isObject() const { return J(node_).is_object(); }

std::string JsonValue::path() const {
    std::string out;
    AppendPath(out);
    return out;
}

void JsonValue::AppendPath(std::string& out) const {
    if (!parent_) return;
    parent_->AppendPath(out);
    out += '/';
    // The parent's kind tells a member from an element (a member's name may be empty).
    if (J(parent_->node_).is_array()) out += std::to_string(index_);
    else out += key_;
}

void JsonValue::Fail(const std::string& what) const { throw LoadError(context_->file(), path(), what); }

bool JsonValue::asBool() const {
    if (!isBool()) Fail("expected a boolean, found " + KindName(J(node_)));
    return J(node_).get<bool>();
}

int JsonValue::asInt() const {
    const auto& j = J(node_);
    // Unsigned numbers are read as such: past the signed range they would wrap to negatives.
    if (j.is_number_unsigned()) {
        if (j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            Fail("integer out of range");
        return static_cast<int>(j.get<unsigned long long>());
    }
    // is_number_integer() is also true for unsigned numbers, so this test has to come after the
    // unsigned one.
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            Fail("integer out of range");
        return static_cast<int>(v);
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // A whole number written as a float is accepted: 3.0 reads as 3, while 3.5 fails. The
        // range check must precede the cast, which is undefined for a double that int cannot hold.
        if (d != std::floor(d)) Fail("expected an integer, found " + j.dump());
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            Fail("integer out of range");
        return static_cast<int>(d);
    }
    Fail("expected an integer, found " + KindName(j));
}

float JsonValue::asFloat() const {
    if (!isNumber()) Fail("expected a number, found " + KindName(J(node_)));
    const double d = J(node_).get<double>();
    // The largest float is about 3.4e38, so 1e39 is refused here instead of reaching a cast with
    // no defined result.
    if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) Fail("number out of range");
    return static_cast<float>(d);
}

std::string JsonValue::asString() const {
    if (!isString()) Fail("expected a string, found " + KindName(J(node_)));
    return J(node_).get<std::string>();
}

std::size_t JsonValue::size() const {
    if (!isArray()) Fail("expected an array, found " + KindName(J(node_)));
    return J(node_).size();
}

float JsonValue::FloatAt(std::size_t index) const {
    const auto& j = J(node_);
    // A bad index, kind or range falls through to the slower call below, which repeats the check
    // and throws with the full path.
    if (j.is_array() && index < j.size() && j[index].is_number()) {
        const double d = j[index].get<double>();
        if (std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max())) return static_cast<float>(d);
    }
    return (*this)[index].asFloat();  // the error names the element
}

JsonValue JsonValue::operator[](std::size_t index) const {
    if (!isArray()) Fail("expected an array, found " + KindName(J(node_)));
    if (index >= J(node_).size()) Fail("missing element " + std::to_string(index));
    return JsonValue(&J(node_)[index], *this, {}, index);
}

// Gives false, not an error, when the node is not an object, and true for a member whose value is
// null.
bool JsonValue::has(std::string_view key) const { return isObject() && J(node_).contains(key); }

JsonValue JsonValue::operator[](std::string_view key) const {
    if (!isObject()) Fail("expected an object, found " + KindName(J(node_)));
    const auto it = J(node_).find(key);
    if (it == J(node_).end()) Fail("missing \"" + std::string(key) + "\"");
    return JsonValue(&*it, *this, it.key(), 0);
}

void JsonValue::ForEachMember(const std::function<void(std::string_view, const JsonValue&)>& f) const {
    if (!isObject()) Fail("expected an object, found " + KindName(J(node_)));
    for (auto it = J(node_).begin(); it != J(node_).end(); ++it)
        f(it.key(), JsonValue(&it.value(), *this, it.key(), 0));
}

}  // namespace engine
