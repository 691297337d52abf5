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
    JsonValue(const void* node, std::string path, LoadContext& context)
        : node_(node), path_(std::move(path)), context_(&context) {}

    const std::string& path() const { return path_; }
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
    // (*this)[index].asFloat() without making the element's path unless it is wrong, so that
    // reading vectors, colours and curves does not allocate a path for every number.
    float FloatAt(std::size_t index) const;
    bool has(std::string_view key) const;          // objects
    JsonValue operator[](std::string_view key) const;  // objects; missing key: error
    void ForEachMember(const std::function<void(std::string_view, const JsonValue&)>& f) const;

    [[noreturn]] void Fail(const std::string& what) const;
    const void* raw() const { return node_; }

private:
    const void* node_;
    std::string path_;
    LoadContext* context_;
};

}  // namespace engine
