#pragma once
// JSON resource files (resources/<path>.json) read once and shared by everyone who names them.
#include "engine/scene/Json.h"
#include "engine/data/LoadError.h"
#include "engine/data/Resources.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <typeinfo>
#include <memory>
#include <string>
#include <string_view>

namespace engine {


// Parses the file and hands its root to `read`. Errors (a missing file, bad JSON, whatever `read`
// rejects) are LoadErrors naming that file and the JSON path.
void ReadJsonResource(std::string_view resourcePath, Scene& scene, const std::function<void(const JsonValue&)>& read);

// The value `read` makes of a resource, made on first use and kept. A file that fails is not kept,
// so a fixed file loads on the next try.
// Kept in the scene's resource cache, so two engines never share one.
template <class T>
std::shared_ptr<const T> CachedJsonResource(std::string_view resourcePath, Scene& scene, T (*read)(const JsonValue&)) {
    auto& cache = scene.resources().values;
    const auto file = Resources::FileOf(resourcePath, ".json");
    const std::string key = std::string(typeid(T).name()) + "|" + (file ? file->string() : std::string(resourcePath));
    if (const auto it = cache.find(key); it != cache.end()) return std::static_pointer_cast<const T>(it->second);
    std::shared_ptr<const T> value;
    ReadJsonResource(resourcePath, scene, [&](const JsonValue& root) { value = std::make_shared<const T>(read(root)); });
    cache.emplace(key, value);
    return value;
}

}  // namespace engine
