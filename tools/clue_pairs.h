#pragma once
// Clue/answer pairs of published grids, as the fitting tool and the benchmark read them,
// the patterns a grid shows of an answer, and the tally of the answer's places.
//
// PAIRS.tsv: UTF-8, a header line, then "clue<TAB>answer[<TAB>source[<TAB>...]]" lines, the
// answer as a grid writes it and `source` naming the grid.
#include "platform/codepage.h"
#include "search/grid.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

struct CluePair {
    std::string clue;   // Windows-1252
    std::string answer; // grid form, lower case
    std::string source;
    std::string line;   // as read
};

// The pairs whose answer has at least `shortest` cells; a file that cannot be read ends the
// program (status 2), `program` naming it in the message.
inline std::vector<CluePair> ReadCluePairs(const std::string& path, std::size_t shortest, const char* program)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << program << ": cannot read " << path << "\n";
        std::exit(2);
    }
    std::vector<CluePair> pairs;
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string clue, answer, source;
        if (!std::getline(fields, clue, '\t') || !std::getline(fields, answer, '\t'))
            continue;
        std::getline(fields, source, '\t');
        std::string folded = FoldForGrid(platform::ToWindows1252(answer, "UTF-8"));
        if (folded.size() >= shortest)
            pairs.push_back({platform::ToWindows1252(clue, "UTF-8"), std::move(folded), source, line});
    }
    return pairs;
}

// The three patterns of an answer a grid may show: half the cells known (every other from
// the first), a third (every third), none ('?' in each).
inline constexpr std::size_t kShownSteps[] = {2, 3, 0};
inline constexpr const char* kShownNames[] = {"half known ", "third known", "none known "};

// The pattern of an answer with the cells i % step == 0 shown (step 0: none shown).
inline std::string Shown(const std::string& answer, std::size_t step)
{
    std::string pattern(answer.size(), '?');
    for (std::size_t i = 0; step && i < answer.size(); i += step)
        pattern[i] = answer[i];
    return pattern;
}

// How often the answer came 1st, in the top 5 and in the top 10 (a rank of 0: absent).
struct RankTally {
    std::size_t first = 0, top5 = 0, top10 = 0, count = 0;
    void Add(std::size_t rank)
    {
        ++count;
        first += rank == 1;
        top5 += rank >= 1 && rank <= 5;
        top10 += rank >= 1 && rank <= 10;
    }
    std::string Line() const
    {
        char text[160];
        const auto pc = [&](std::size_t n) { return 100.0 * static_cast<double>(n) / static_cast<double>(std::max<std::size_t>(count, 1)); };
        std::snprintf(text, sizeof text, "1st %5.1f%%  top 5 %5.1f%%  top 10 %5.1f%%", pc(first), pc(top5), pc(top10));
        return text;
    }
};
