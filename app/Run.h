#pragma once
// Runs the program: opens the back end, starts the game and steps frames until it is asked to
// stop, then writes the screenshot.
#include "app/CommandLine.h"

namespace driftline {

// The process's exit status: 0, 1 when the run failed, 2 when there is no display.
int Run(const ProgramOptions& options);

}  // namespace driftline
