#include "engine/anim/JsonResource.h"

#include "engine/data/LoadContext.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {

void ReadJsonResource(std::string_view resourcePath, Scene& scene, const std::function<void(const JsonValue&)>& read) {
    const std::string fileName = std::string(resourcePath) + ".json";
    const auto file = Resources::FileOf(resourcePath, ".json");
    if (!file) throw LoadError(fileName, "", "not a valid resource path");
    std::ifstream in(*file, std::ios::binary);
    if (!in) throw LoadError(fileName, "", "cannot read " + file->string());
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError(fileName, "", std::string("invalid JSON: ") + e.what());
    }
    LoadContext context(fileName, scene);
    read(JsonValue(&json, "", context));
}

}  // namespace engine
