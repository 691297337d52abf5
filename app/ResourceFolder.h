#pragma once
// Where the game's resources are: the folder named on the command line, or the one the build and
// the install both put at the same place relative to the program's own folder.
#include <filesystem>
#include <string>

namespace driftline {

// `given` empty: `programDirectory` / DRIFTLINE_RESOURCES_FROM_PROGRAM. Throws std::runtime_error
// naming the folder when it is missing or holds no scenes.
std::filesystem::path FindResourceFolder(const std::string& given, const std::filesystem::path& programDirectory);

}  // namespace driftline
