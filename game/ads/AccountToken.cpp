#include "game/ads/AccountToken.h"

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
    std::ifstream file(*folder / "driftline" / "ads-account-token");
    return file ? FirstFilledLine(file) : "";
}

}  // namespace Pelnar::Ads
