// One search over the whole shipped list for a mixed set of patterns (Google Benchmark).
// The list is loaded once, before the timing starts.
#include "search/search.h"
#include "wordlist/word_list.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string kPatterns[] = {"maison", "ma#s#n", "mais*", "#####", "a*", "*", "#*", "e#e#e", "",
                                 "anticonstitutionnellement-et-encore-plus"};

void BM_FindMatchingWords(benchmark::State& state)
{
    const std::string& pattern = kPatterns[state.range(0)];
    if (!EnsureWordListLoaded()) {
        state.SkipWithError("word list cannot be loaded");
        return;
    }
    FindMatchingWords(pattern); // builds the index once
    std::size_t matches = 0;
    for (auto _ : state) {
        auto words = FindMatchingWords(pattern);
        matches = words.size();
        benchmark::DoNotOptimize(words);
    }
    state.SetLabel("'" + pattern + "' " + std::to_string(matches) + " matches");
}

void BM_ComposeSearchReport(benchmark::State& state)
{
    const std::string& pattern = kPatterns[state.range(0)];
    EnsureWordListLoaded();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComposeSearchReport(pattern));
    state.SetLabel("'" + pattern + "'");
}

} // namespace

BENCHMARK(BM_FindMatchingWords)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_ComposeSearchReport)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK_MAIN();
