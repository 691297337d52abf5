#pragma once
// The identity of this build as far as a session depends on it: a hash of every file of the
// resource folder that the program reads (paths and contents; the kinds the install takes), so a
// recording made against other track blocks, scene or tuning is recognised as such, and one made
// by the build tree replays under the installed program.
#include <filesystem>
#include <string>

namespace driver {

// Sixteen hexadecimal digits; the same for any two folders with the same files of those kinds.
std::string BuildIdentity(const std::filesystem::path& resources);
// Whether the program reads files of this one's kind (its extension).
bool IsRuntimeResource(const std::filesystem::path& file);

}  // namespace driver
