#pragma once
// --replay FILE: plays a recording again headless and prints its state hash.
#include "app/CommandLine.h"

namespace driftline {

// 0 when the recording played to its end; 1 with a message naming the file when it is unusable.
int RunReplay(const ProgramOptions& options);

}  // namespace driftline
