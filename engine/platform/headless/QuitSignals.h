#pragma once
// SIGINT and SIGTERM ask a headless run to quit at the end of its frame, as closing a window asks
// the SDL back end (SDL turns those signals into its own quit event there).
namespace engine::QuitSignals {

// Installs the handlers, leaving a signal that was ignored at start ignored. A signal is the whole process's, so the flag it raises is too.
void Install();
bool Received();

}  // namespace engine::QuitSignals
