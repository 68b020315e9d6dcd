// clue_bench: how well the ranking by clue puts the answer first, on clue/answer pairs of
// published grids, and how long it takes.
//
//   clue_bench PAIRS.tsv [--misses FILE]
//
// PAIRS.tsv: UTF-8, a header line, then "clue<TAB>answer[<TAB>...]" with the answer as a
// grid writes it. For each answer of 3 letters or more, three patterns as a grid shows
// them: half the letters known (every other cell from the first), a third known (every
// third cell from the first), none known ('?' for every cell). The matches (grid reading)
// are ordered by the clue; the answer's rank counts each grid form once. The same figures
// in the list's own (alphabetical) order come first. --misses writes the pairs whose
// answer is not in the top 5 with half the letters known; CLUE_BENCH_EVERY=FILE writes
// every pair's ranks.
// Last, the time to rank a clue and to order every word of the list ('*') by it.
#include "platform/codepage.h"
#include "search/clue.h"
#include "search/crossword.h"
#include "search/grid.h"
#include "search/relations.h"
#include "search/search.h"
#include "tools/clue_pairs.h"
#include "wordlist/word_list.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// 1-based rank of the answer among the distinct grid forms of `positions`, 0 when absent.
std::size_t RankOf(const std::vector<std::uint32_t>& positions, const std::string& answer)
{
    std::set<std::string> seen;
    for (const std::uint32_t position : positions) {
        std::string form = FoldForGrid(g_wordList.Word(position));
        if (form == answer)
            return seen.size() + 1;
        seen.insert(std::move(form));
    }
    return 0;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: clue_bench PAIRS.tsv [--misses FILE]\n";
        return 2;
    }
    // --features CLUE WORD: the features of a word of the list for a clue (UTF-8), with the
    // word's score and place among the words of its length, then exits.
    if (argc == 5 && std::string(argv[2]) == "--features") {
        const std::string clue = platform::ToWindows1252(argv[3], "UTF-8");
        const std::string word = platform::ToWindows1252(argv[4], "UTF-8");
        const ClueRanking ranking = ClueRanking::Rank(clue, clue::FittedModel(), true);
        std::vector<std::uint32_t> positions;
        FindMatchPositions(std::string(FoldForGrid(word).size(), '?'), MatchMode::Grid, positions);
        ranking.Order(positions);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            if (i >= 5 && g_wordList.Word(positions[i]) != word)
                continue;
            const clue::Features features = ranking.FeaturesOf(positions[i]);
            std::cout << i + 1 << " " << platform::FromWindows1252(g_wordList.Word(positions[i]), "UTF-8") << " " << ranking.Score(positions[i]);
            for (unsigned f = 0; f < clue::kFeatureCount; ++f)
                if (features[f] != 0.0f)
                    std::cout << " " << clue::FeatureName(f) << "=" << features[f];
            std::cout << "\n";
        }
        return 0;
    }
    std::string missesPath;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--misses" && i + 1 < argc)
            missesPath = argv[++i];
        else {
            std::cerr << "clue_bench: unknown argument " << arg << "\n";
            return 2;
        }
    }
    const std::vector<CluePair> pairs = ReadCluePairs(argv[1], 3, "clue_bench");
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };

    // The first clue of the process loads the list and the relations; apart, for the record.
    if (std::getenv("CLUE_BENCH_LOADS")) {
        const auto t0 = Clock::now();
        EnsureWordListLoaded();
        const auto t1 = Clock::now();
        EnsureRelationsLoaded();
        const auto t2 = Clock::now();
        EnsureCrosswordLoaded();
        const auto t3 = Clock::now();
        clue::PriorKeys(clue::FittedModel());
        std::printf("list loaded in %.1f ms, relations in %.1f ms, crossword data in %.1f ms, priors in %.1f ms\n", ms(t1 - t0),
                    ms(t2 - t1), ms(t3 - t2), ms(Clock::now() - t3));
    }
    // The first clue as a dialog meets it: its pattern listed beforehand, then the loads,
    // the ranking and the pattern ordered (the first ordering needs the list's prior keys).
    std::vector<std::uint32_t> listed;
    if (!pairs.empty())
        FindMatchPositions(Shown(pairs.front().answer, kShownSteps[0]), MatchMode::Grid, listed);
    const auto loadStart = Clock::now();
    const ClueRanking first = ClueRanking::Rank(pairs.empty() ? "" : pairs.front().clue);
    first.Order(listed);
    const double firstMs = ms(Clock::now() - loadStart);
    if (first.GetStatus() == ClueRanking::Status::LoadFailed) {
        std::cerr << "clue_bench: the relations could not be loaded\n";
        return 1;
    }

    RankTally ranked[3], alphabetical[3];
    std::vector<double> times;
    std::ofstream misses;
    if (!missesPath.empty())
        misses.open(missesPath);
    // CLUE_BENCH_EVERY=FILE: for every pair, the answer's best score, its three ranks and
    // the leaders of the third-known pattern, to see whether a miss is unrelated or outranked.
    std::ofstream every;
    if (const char* path = std::getenv("CLUE_BENCH_EVERY"))
        every.open(path);
    for (const CluePair& pair : pairs) {
        const auto start = Clock::now();
        const ClueRanking ranking = ClueRanking::Rank(pair.clue);
        if (every.is_open()) {
            std::vector<std::uint32_t> positions;
            FindMatchPositions(Shown(pair.answer, 0), MatchMode::Grid, positions);
            float best = 0.0f;
            for (const std::uint32_t position : positions)
                if (FoldForGrid(g_wordList.Word(position)) == pair.answer)
                    best = std::max(best, ranking.Score(position));
            every << best;
            for (int k = 0; k < 3; ++k) {
                positions.clear();
                FindMatchPositions(Shown(pair.answer, kShownSteps[k]), MatchMode::Grid, positions);
                ranking.Order(positions);
                every << "\t" << RankOf(positions, pair.answer);
                if (k == 1) {
                    every << "\t";
                    for (std::size_t i = 0; i < positions.size() && i < 4; ++i)
                        every << platform::FromWindows1252(g_wordList.Word(positions[i]), "UTF-8") << ":"
                              << ranking.Score(positions[i]) << " ";
                }
            }
            every << "\t" << pair.line << "\n";
        }
        for (int k = 0; k < 3; ++k) {
            std::vector<std::uint32_t> positions;
            FindMatchPositions(Shown(pair.answer, kShownSteps[k]), MatchMode::Grid, positions);
            alphabetical[k].Add(RankOf(positions, pair.answer));
            ranking.Order(positions);
            if (k == 0)
                times.push_back(ms(Clock::now() - start));
            const std::size_t rank = RankOf(positions, pair.answer);
            ranked[k].Add(rank);
            if (k == 0 && misses.is_open() && (rank == 0 || rank > 5)) {
                misses << rank << "\t" << pair.line << "\t";
                for (std::size_t i = 0; i < positions.size() && i < 5; ++i)
                    misses << platform::FromWindows1252(g_wordList.Word(positions[i]), "UTF-8") << " ";
                misses << "\n";
            }
        }
    }
    std::cout << pairs.size() << " pairs, answers of 3 letters or more\n";
    for (int k = 0; k < 3; ++k)
        std::cout << kShownNames[k] << "  alphabetical: " << alphabetical[k].Line() << "\n"
                  << kShownNames[k] << "  by the clue:  " << ranked[k].Line() << "\n";
    std::printf("first clue, loads included, ranked and its pattern ordered: %.1f ms; a clue ranked and the half-known pattern ordered: median %.2f ms\n",
                firstMs, Median(times));

    // Every word of the list ('*') ordered by the clue: the most a keystroke in the clue
    // field asks, the ranking and the ordering apart (over the first 25 pairs).
    std::vector<std::uint32_t> allWords;
    FindMatchPositions("*", MatchMode::Grid, allWords);
    std::vector<double> rankTimes, orderTimes;
    for (std::size_t i = 0; i < pairs.size() && i < 25; ++i) {
        const auto start = Clock::now();
        const ClueRanking ranking = ClueRanking::Rank(pairs[i].clue);
        const auto ranked = Clock::now();
        std::vector<std::uint32_t> positions = allWords;
        const auto copied = Clock::now();
        ranking.Order(positions);
        rankTimes.push_back(ms(ranked - start));
        orderTimes.push_back(ms(Clock::now() - copied));
    }
    std::printf("'*' (%zu words) by a clue: ranked in a median %.2f ms, ordered in %.2f ms\n", allWords.size(),
                Median(rankTimes), Median(orderTimes));
    return 0;
}
