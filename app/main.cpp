// driftline: the desktop program. The mouse is the finger.
#include "app/CommandLine.h"
#include "app/Run.h"

int main(int argc, char** argv) {
    const driftline::ParsedCommandLine parsed = driftline::ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return driftline::Run(*parsed.options);
}
