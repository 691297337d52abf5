/*
 * Turns JSON text or a resource file into a parsed document and reports bad paths, unreadable
 * files and parser exceptions as LoadError. The file route resolves the path, reads the whole file
 * into memory and hands it to ParseJsonText.
 */
#include "engine/data/JsonFile.h"

#include "engine/data/LoadError.h"
#include "engine/data/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {

nlohmann::json ParseJsonText(std::string_view text, const std::string& fileName) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // parse errors, and numbers too large to hold
        throw LoadError(fileName, "", std::string("invalid JSON: ") + e.what());
    }
}

nlohmann::json ParseJsonResourceFile(std::string_view resourcePath) {
    const std::string fileName = std::string(resourcePath) + ".json";
    const auto file = Resources::FileOf(resourcePath, ".json");
    if (!file) throw LoadError(fileName, "", "not a valid resource path");
    std::ifstream in(*file, std::ios::binary);
    if (!in) throw LoadError(fileName, "", "cannot read " + file->string());
    std::stringstream text;
    text << in.rdbuf();
    // An empty file arrives here as empty text, which the parser rejects.
    return ParseJsonText(text.str(), fileName);
}

}  // namespace engine
