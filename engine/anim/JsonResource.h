#pragma once
// JSON resource files (resources/<path>.json) read once and shared by everyone who names them.
#include "engine/data/Json.h"
#include "engine/data/LoadError.h"
#include "engine/data/Resources.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Scene;

// Parses the file and hands its root to `read`. Errors (a missing file, bad JSON, whatever `read`
// rejects) are LoadErrors naming that file and the JSON path.
void ReadJsonResource(std::string_view resourcePath, Scene& scene, const std::function<void(const JsonValue&)>& read);

// The value `read` makes of a resource, made on first use and kept. A file that fails is not kept,
// so a fixed file loads on the next try.
template <class T>
std::shared_ptr<const T> CachedJsonResource(std::string_view resourcePath, Scene& scene, T (*read)(const JsonValue&)) {
    static std::map<std::string, std::shared_ptr<const T>, std::less<>> cache;
    const auto file = Resources::FileOf(resourcePath, ".json");
    // Keyed by the file, not the path: tests and tools may move the resource folder.
    const std::string key = file ? file->string() : std::string(resourcePath);
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const T> value;
    ReadJsonResource(resourcePath, scene, [&](const JsonValue& root) { value = std::make_shared<const T>(read(root)); });
    cache.emplace(key, value);
    return value;
}

}  // namespace engine
