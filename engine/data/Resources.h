#pragma once
// Resources by path: "LevelPrefabs/level_block_3" names resources/LevelPrefabs/level_block_3.json.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::Resources {
// The folder resource paths are read from. The program sets it (it knows where it is installed),
// so does each test; until then it is empty, the current folder.
const std::filesystem::path& Root();
void SetRoot(std::filesystem::path root);
// The file of a resource path with an extension; none when the path is not a plain relative path
// inside the resource folder (absolute, "..", backslashes, empty).
std::optional<std::filesystem::path> FileOf(std::string_view resourcePath, std::string_view extension);
bool Exists(std::string_view resourcePath, std::string_view extension);
}  // namespace engine::Resources
