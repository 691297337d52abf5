#include "driver/HeapInUse.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRIFTLINE_HEAP_FROM_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DRIFTLINE_HEAP_FROM_ASAN 1
#endif

#if defined(DRIFTLINE_HEAP_FROM_ASAN)
// The sanitizer runtime's public allocator interface; gcc ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace driver {

std::size_t HeapInUse() {
#if defined(DRIFTLINE_HEAP_FROM_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;  // small chunks in use, and the blocks mapped on their own
#endif
}

}  // namespace driver
