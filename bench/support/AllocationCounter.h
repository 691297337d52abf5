// Heap allocations of a benchmark program, for figures such as "allocations per frame".
// Only programs that link AllocationCounter.cpp count them.
#pragma once

namespace bench {
long long AllocationCount();
}  // namespace bench
