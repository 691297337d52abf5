#pragma once
// The bytes the program holds on the heap right now: what a soak watches beside the RSS, since
// an allocator (the sanitizers' above all) keeps pages it has been given back.
#include <cstddef>

namespace driver {

// ASan's count of live allocations in a build with it, glibc's malloc statistics otherwise.
std::size_t HeapInUse();

}  // namespace driver
