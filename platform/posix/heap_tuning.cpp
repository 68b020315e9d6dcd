#include "platform/heap_tuning.h"

#include <cstdlib> // defines __GLIBC__ with the C library's other macros

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void KeepLargeBlocksInHeap()
{
#if defined(__GLIBC__)
    // Blocks below 32 MB (the most glibc takes) come from the heap, and up to 64 MB freed
    // at its top stay there.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

} // namespace platform
