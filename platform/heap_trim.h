#pragma once
// Memory the C heap keeps once freed. A one-time load (the relations, the crossword data)
// grows its arrays as it reads and frees the smaller ones on the way; the C heap keeps
// those holes resident for the next allocations, which a dialog never makes that large
// again.
namespace platform {

// Gives the C heap's free memory back to the system, where it can (glibc's malloc_trim,
// the C runtime's _heapmin on Windows).
void ReturnFreeHeapMemory();

} // namespace platform
