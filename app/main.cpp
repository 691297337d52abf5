// driftline: the desktop program. The mouse is the finger.
#include "app/CommandLine.h"
#include "app/Run.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Screen-sized pixel buffers come and go as pictures are made and let go: mapping each on its
    // own hands its pages back when it is freed, where glibc's rising threshold would keep them
    // in the heap for good after the first large free.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    const driftline::ParsedCommandLine parsed = driftline::ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return driftline::Run(*parsed.options);
}
