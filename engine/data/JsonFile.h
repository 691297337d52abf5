#pragma once
// Parsing of JSON texts and of resources/<path>.json files for the loaders (not for component
// headers, which see JSON only through JsonValue). Every failure is a LoadError naming the file.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

nlohmann::json ParseJsonText(std::string_view text, const std::string& fileName);

// Errors name the file as "<resourcePath>.json".
nlohmann::json ParseJsonResourceFile(std::string_view resourcePath);

}  // namespace engine
