#pragma once
// The identity of this build as far as a session depends on it: a hash of every file of the
// resource folder (paths and contents), so a recording made against other track blocks, scene or
// tuning is recognised as such.
#include <filesystem>
#include <string>

namespace driver {

// Sixteen hexadecimal digits; the same for any two folders with the same files.
std::string BuildIdentity(const std::filesystem::path& resources);

}  // namespace driver
