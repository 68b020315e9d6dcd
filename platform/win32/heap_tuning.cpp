#include "platform/heap_tuning.h"

namespace platform {

void KeepLargeBlocksInHeap()
{
    // Windows' heap has no such setting: large blocks go back to the system when freed.
}

} // namespace platform
