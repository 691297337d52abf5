/*
 * Chooses the folder of the game's resources and checks it before handing it out. A folder given
 * by the caller is final: if it fails the check the result is an exception, not a fall back to the
 * default.
 */
#include "app/ResourceFolder.h"

#include <stdexcept>
#include <system_error>

namespace driftline {
namespace {
// A folder of resources always has its scenes; anything else is the wrong folder.
bool HoldsScenes(const std::filesystem::path& folder) {
    // With an error code, is_directory answers false instead of throwing, so the caller's message,
    // which names the folder, is the one shown.
    std::error_code ec;
    return std::filesystem::is_directory(folder / "scenes", ec);
}
}  // namespace

std::filesystem::path FindResourceFolder(const std::string& given, const std::filesystem::path& programDirectory) {
    if (!given.empty()) {
        const std::filesystem::path folder(given);
        if (!HoldsScenes(folder))
            throw std::runtime_error("the resource folder " + folder.string() +
                                     " holds no scenes folder: is it the game's resources?");
        return folder;
    }
    // An empty base would leave a relative path, looked up from wherever the program was started.
    if (programDirectory.empty())
        throw std::runtime_error("the program's own folder is unknown, so its resources cannot be found: "
                                 "name them with --resources DIR");
    // Folds ".." steps as text, so that /opt/bin/../share reads /opt/share in the message.
    const std::filesystem::path folder = (programDirectory / DRIFTLINE_RESOURCES_FROM_PROGRAM).lexically_normal();
    if (!HoldsScenes(folder))
        throw std::runtime_error("no resources at " + folder.string() +
                                 " (beside the program): name them with --resources DIR");
    return folder;
}

}  // namespace driftline
