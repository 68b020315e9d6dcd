#pragma once
// The process-wide memory functions of the word-list pipeline. Every buffer that passes
// from one stage to the next (resource copy, cipher buffers, plain text, inflated text)
// comes from MemAlloc and goes back through MemFree, whoever releases it; zlib and the
// crypto library allocate through them too. Blocks are zero-filled and never move, and
// every call runs under one process-wide lock, created by the first call.
#include <cstddef>
#include <cstdint>

void* MemAlloc(std::size_t n);               // zero-filled block, or null (always null for 0)
void* MemRealloc(void* block, std::size_t n); // same block resized in place, or null
void MemFree(void* block);                    // null is ignored

// The block's size as last allocated or resized (the platform's size query).
std::size_t MemSize(const void* block);

// Number of blocks MemAlloc has handed out since the process started (for checks that a
// library really allocates through these functions).
std::uint64_t MemAllocCount();

// zlib's allocation hooks (zalloc / zfree); the opaque pointer is ignored.
void* ZlibAlloc(void* opaque, unsigned items, unsigned size);
void ZlibFree(void* opaque, void* block);
