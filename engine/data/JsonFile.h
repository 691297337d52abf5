#pragma once
// Parsing of JSON texts and of resources/<path>.json files for the loaders (not for component
// headers, which see JSON only through JsonValue). Every failure is a LoadError naming the file.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Far above what the game's own files hold (184 KiB, 14 levels), low enough that a hostile file
// is refused before it costs much memory or the loaders' recursion runs out of stack.
constexpr std::size_t kMaxJsonBytes = 4u << 20;
constexpr int kMaxJsonDepth = 64;

nlohmann::json ParseJsonText(std::string_view text, const std::string& fileName);

// Errors name the file as "<resourcePath>.json".
nlohmann::json ParseJsonResourceFile(std::string_view resourcePath);

}  // namespace engine
