#pragma once
// A read-only view of one node of a loaded JSON file that knows its own path, so that every
// error names the file and the JSON path. Keeps the JSON library out of component headers.
#include "engine/data/LoadError.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class LoadContext;

class JsonValue {
public:
    // The root value of a file.
    JsonValue(const void* node, LoadContext& context) : node_(node), context_(&context) {}

    // Its JSON path ("/objects/3/components/0", "" for the root), made only when asked for: a
    // member or element keeps no text of its own, only its parent, which it must not outlive
    // (`const JsonValue x = v["a"]["b"];` would keep a pointer to the gone `v["a"]`).
    std::string path() const;
    LoadContext& context() const { return *context_; }

    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;

    // Each reader throws a LoadError naming the file and path when the kind is wrong.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    std::string asString() const;

    std::size_t size() const;                     // arrays
    JsonValue operator[](std::size_t index) const;  // arrays
    // (*this)[index].asFloat() without reaching the element through a JsonValue unless it is
    // wrong, so that vectors, colours and curves read at the cost of the numbers alone.
    float FloatAt(std::size_t index) const;
    bool has(std::string_view key) const;          // objects
    JsonValue operator[](std::string_view key) const;  // objects; missing key: error
    void ForEachMember(const std::function<void(std::string_view, const JsonValue&)>& f) const;

    [[noreturn]] void Fail(const std::string& what) const;
    const void* raw() const { return node_; }

private:
    JsonValue(const void* node, const JsonValue& parent, std::string_view key, std::size_t index)
        : node_(node), parent_(&parent), key_(key), index_(index), context_(parent.context_) {}
    void AppendPath(std::string& out) const;

    const void* node_;
    const JsonValue* parent_ = nullptr;  // null for the root
    std::string_view key_;  // a member's name, held by the parsed document; empty for an element
    std::size_t index_ = 0;  // an element's index
    LoadContext* context_;
};

}  // namespace engine
