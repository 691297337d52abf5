#pragma once
// Folders the system knows the program by: the user's data folder for this game (created when
// missing), and the folder the running program's executable is in.
#include <filesystem>

namespace engine {

// Empty when the system has no such folder.
std::filesystem::path UserDataDirectory();

// Empty when the system cannot tell.
std::filesystem::path ProgramDirectory();

}  // namespace engine
