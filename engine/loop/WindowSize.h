#pragma once
// A window's size in pixels, as the command line and scripts write it: WIDTHxHEIGHT (e.g. 960x540).
#include <optional>
#include <string_view>

namespace engine {

struct WindowSize {
    static constexpr int kLargestSide = 16384;  // beyond any display; keeps frame buffers allocatable
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// Both sides whole numbers from 1 to kLargestSide, nothing else in the text; none otherwise.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

}  // namespace engine
