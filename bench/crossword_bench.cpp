// Times the crossword knowledge's load (search/crossword.h), the first call after the word
// list as a ranking makes it, then the median of further loads of the same bytes, and the
// heap the loaded knowledge keeps.
//
//   crossword_bench [--runs N]
#include "platform/resource.h"
#include "search/crossword.h"
#include "wordlist/word_list.h"

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The CPU time of this thread, in ms: on a busy machine, steadier than the wall clock.
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 20;
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0)
        runs = std::max(1, std::atoi(argv[2]));
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    if (!EnsureWordListLoaded()) {
        std::fprintf(stderr, "crossword_bench: the word list could not be loaded\n");
        return 1;
    }
    const std::size_t heapBefore = mallinfo2().uordblks;
    const auto start = Clock::now();
    const double cpuStart = CpuMs();
    if (!EnsureCrosswordLoaded()) {
        std::fprintf(stderr, "crossword_bench: the crossword file could not be loaded\n");
        return 1;
    }
    const double first = ms(Clock::now() - start), firstCpu = CpuMs() - cpuStart;
    const std::size_t heap = mallinfo2().uordblks - heapBefore;
    const Crossword& crossword = LoadedCrossword();
    std::printf("first load %.1f ms (CPU %.1f ms), heap kept %.2f MB; %zu keys, %zu clue words\n", first, firstCpu, heap / 1e6,
                crossword.KeyCount(), crossword.ClueWordCount());

    const auto resource = platform::FindResource("FICHIERS", "CROSSWORD");
    std::vector<double> times, cpu;
    for (int i = 0; i < runs; ++i) {
        Crossword again;
        const auto t = Clock::now();
        const double c = CpuMs();
        again.Load({resource->data, resource->size}, g_wordList);
        times.push_back(ms(Clock::now() - t));
        cpu.push_back(CpuMs() - c);
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("median of %d loads %.1f ms (CPU %.1f ms)\n", runs, times[times.size() / 2], cpu[cpu.size() / 2]);
    return 0;
}
