/*
 * Sends each line to an optional in-memory record and an optional console logger. Both happen
 * under one mutex, so threads write whole lines in the same order to each.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace engine::Log {
namespace {
struct State {
    std::mutex mutex;
    bool recording = false;
    bool console = true;
    std::vector<LogLine> lines;
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("driftline");
};
// Built on first use, so logging also works from static initialisers in other source files.
State& state() {
    static State s;
    return s;
}
spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}
}  // namespace

void Write(LogLevel level, std::string_view text) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.recording) s.lines.push_back({level, std::string(text)});
    // The text is passed as an argument, so braces in it are not read as format fields.
    if (s.console) s.logger->log(ToSpd(level), "{}", text);
}

void StartRecording() {
    std::lock_guard lock(state().mutex);
    state().recording = true;
}
void StopRecording() {
    std::lock_guard lock(state().mutex);
    state().recording = false;
}
// Returns the live vector without locking: read it only while no other thread logs or clears.
const std::vector<LogLine>& Recorded() { return state().lines; }
void ClearRecorded() {
    std::lock_guard lock(state().mutex);
    state().lines.clear();
}
void SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().console = enabled;
}

}  // namespace engine::Log
