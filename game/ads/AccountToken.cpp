#include "game/ads/AccountToken.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace Pelnar::Ads {
namespace {
std::string Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

// The first line that is not blank, trimmed: a token never holds a line break, and a blank line
// before it (or a second line after it) is not part of it.
std::string FirstFilledLine(std::istream& lines) {
    std::string line;
    while (std::getline(lines, line))
        if (std::string token = Trimmed(line); !token.empty()) return token;
    return "";
}

// A secret that the group or everyone may read is no longer the user's alone; it still works.
void WarnWhenOthersMayRead(const std::filesystem::path& path) {
    using std::filesystem::perms;
    std::error_code ec;
    const perms mode = std::filesystem::status(path, ec).permissions();
    constexpr perms kOthers = perms::group_all | perms::others_all;
    if (ec || (mode & kOthers) == perms::none) return;
    engine::Log::Warning("the ads account token file {} may be used by others (permissions {:03o}); "
                         "make it the user's own: chmod 600 {}",
                         path.string(), static_cast<unsigned>(mode & perms::mask), path.string());
}

std::optional<std::filesystem::path> ConfigFolder() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::filesystem::path(xdg);
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config";
    return std::nullopt;
}
}  // namespace

std::string ReadAccountToken() {
    if (const char* env = std::getenv("DRIFTLINE_ADS_ACCOUNT_TOKEN")) {
        std::istringstream lines(env);
        if (std::string token = FirstFilledLine(lines); !token.empty()) return token;
    }
    const auto folder = ConfigFolder();
    if (!folder) return "";
    const std::filesystem::path path = *folder / "driftline" / "ads-account-token";
    std::ifstream file(path);
    if (!file) return "";
    WarnWhenOthersMayRead(path);
    return FirstFilledLine(file);
}

}  // namespace Pelnar::Ads
