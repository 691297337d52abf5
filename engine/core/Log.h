#pragma once
// The engine's log: three levels over spdlog, with an optional capture of every line for tests.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Write(LogLevel level, std::string_view text);

template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Recording is for tests and the script driver: every line written is also kept in memory.
void StartRecording();
void StopRecording();
const std::vector<LogLine>& Recorded();
void ClearRecorded();
// Quiets the console (recorded lines are still kept).
void SetConsoleEnabled(bool enabled);
}  // namespace Log

}  // namespace engine
