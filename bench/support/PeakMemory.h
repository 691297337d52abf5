// The most resident memory the benchmark process has held so far, for a "peak memory" figure.
#pragma once

#include <sys/resource.h>

namespace bench {

inline double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kibibytes on Linux
}

}  // namespace bench
