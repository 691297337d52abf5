#include "engine/anim/JsonResource.h"

#include "engine/data/JsonFile.h"
#include "engine/scene/LoadContext.h"

namespace engine {

void ReadJsonResource(std::string_view resourcePath, Scene& scene, const std::function<void(const JsonValue&)>& read) {
    const nlohmann::json json = ParseJsonResourceFile(resourcePath);
    LoadContext context(std::string(resourcePath) + ".json", scene);
    read(JsonValue(&json, context));
}

}  // namespace engine
