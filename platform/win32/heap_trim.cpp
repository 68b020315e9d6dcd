#include "platform/heap_trim.h"

#include <malloc.h>

namespace platform {

void ReturnFreeHeapMemory()
{
    _heapmin();
}

} // namespace platform
