#pragma once
// The texts of the log lines recorded at one level, for the game's test fixtures.
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace game_test {

inline std::vector<std::string> RecordedLines(engine::LogLevel level) {
    std::vector<std::string> lines;
    for (const auto& line : engine::Log::Recorded())
        if (line.level == level) lines.push_back(line.text);
    return lines;
}

}  // namespace game_test
