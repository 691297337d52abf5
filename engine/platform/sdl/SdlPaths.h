#pragma once
// The user's data folder for this game, as the system expects it (created when missing).
#include <filesystem>

namespace engine {

// Empty when the system has no such folder.
std::filesystem::path UserDataDirectory();

}  // namespace engine
