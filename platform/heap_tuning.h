#pragma once
// How the heap keeps large blocks. The answers list allocates and frees arrays of the word
// list's size (2 MB each) on every keystroke of a clue. glibc's malloc maps each such block
// afresh and the kernel zeroes its pages again as they are first touched, which took most
// of a keystroke's time (with the clue field typed over 'p?r?e': 22 ms from a keystroke to
// the list painted, 8 ms with the blocks kept; '*': 37 ms, 26 ms; the peak memory grows by
// 0.6 MB; lexigril_bench_answers_list --definition and --memory clue).
namespace platform {

// Keeps large blocks in the heap once freed, for the next ones. Called once at start.
void KeepLargeBlocksInHeap();

} // namespace platform
