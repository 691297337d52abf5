/*
 * Parses a window size by splitting at the first 'x' and checking both halves with the same strict
 * number reader.
 */
#include "engine/loop/WindowSize.h"

#include <charconv>

namespace engine {
namespace {
std::optional<int> Side(std::string_view text) {
    int value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text, so "1x2x3" fails: its second half, "2x3",
    // stops at the 'x'.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > WindowSize::kLargestSide) return std::nullopt;
    return value;
}
}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const auto width = Side(text.substr(0, cross)), height = Side(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return WindowSize{*width, *height};
}

}  // namespace engine
