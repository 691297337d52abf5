/*
 * Maps resource paths to files under one process-wide root folder, held in a function-local
 * static. Exists goes through FileOf, so both apply the same path checks.
 */
#include "engine/data/Resources.h"

namespace engine::Resources {
namespace {
std::filesystem::path& root() {
    static std::filesystem::path r;
    return r;
}
}  // namespace

const std::filesystem::path& Root() { return root(); }
void SetRoot(std::filesystem::path r) { root() = std::move(r); }

std::optional<std::filesystem::path> FileOf(std::string_view resourcePath, std::string_view extension) {
    if (resourcePath.empty() || resourcePath.find('\\') != std::string_view::npos ||
        resourcePath.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::filesystem::path relative(resourcePath);
    if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::filesystem::path file = root() / relative;
    // Appended, not replaced, so a dot in the name survives: "a.b" with ".json" gives "a.b.json".
    file += extension;
    return file;
}

bool Exists(std::string_view resourcePath, std::string_view extension) {
    const auto file = FileOf(resourcePath, extension);
    std::error_code ec;
    // The error_code overload makes a failed lookup return false instead of throwing.
    return file && std::filesystem::is_regular_file(*file, ec);
}
}  // namespace engine::Resources
