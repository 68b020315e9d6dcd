#include "search/search.h"

#include "search/grid.h"
#include "search/grid_words.h"
#include "search/matcher.h"
#include "search/word_index.h"
#include "wordlist/word_list.h"

#include <memory>
#include <span>

namespace {

// What the search derives from the loaded list, built once per list (again only if the
// list was refilled, which tests do).
struct Derived {
    std::uint64_t listSeen = 0;
    // The exact index costs a few plain scans to build, so the first exact search of a
    // list scans and the index comes with the second, when it starts to pay.
    bool searchedOnce = false;
    std::unique_ptr<WordIndex> exact;
    // The grid forms and their index, built on the first grid search.
    std::unique_ptr<GridWords> gridWords;
    std::unique_ptr<WordIndex> grid;
};

Derived& DerivedForList()
{
    static Derived derived;
    if (derived.listSeen != g_wordList.Generation()) {
        derived = Derived();
        derived.listSeen = g_wordList.Generation();
    }
    return derived;
}

const WordIndex* ExactIndex()
{
    Derived& derived = DerivedForList();
    if (!derived.exact) {
        if (!derived.searchedOnce) {
            derived.searchedOnce = true;
            return nullptr;
        }
        derived.exact = std::make_unique<WordIndex>(g_wordList);
    }
    return derived.exact.get();
}

// Calls test(position) for every position of `positions`, or (VisitAll) of the loaded list.
template <typename Test>
void Visit(std::span<const std::uint32_t> positions, Test&& test)
{
    for (const std::uint32_t position : positions)
        test(position);
}

template <typename Test>
void VisitAll(Test&& test)
{
    const std::size_t count = g_wordList.Size();
    for (std::size_t i = 0; i < count; ++i)
        test(i);
}

// Calls found(position) for every word of the loaded list that matches, in list order. With
// the index it looks only where a match can be: without '*' at the words of the pattern's
// length, with a literal first byte at the words that begin with it. Each group of the
// index is in list order, so the matches are too.
template <typename Found>
void ForEachExactMatch(std::string_view pattern, Found&& found)
{
    auto test = [&](std::size_t position) {
        if (MatchesPattern(pattern, g_wordList.Word(position)))
            found(position);
    };
    const WordIndex* index = ExactIndex();
    const bool hasStar = pattern.find('*') != std::string_view::npos;
    if (index == nullptr)
        VisitAll(test);
    else if (!hasStar)
        Visit(index->OfLength(pattern.size()), test);
    else if (pattern.front() != '#' && pattern.front() != '*')
        Visit(index->OfFirstByte(static_cast<unsigned char>(pattern.front())), test);
    else if (index->CountAtLeast(pattern.size()) > 0)
        VisitAll(test);
}

// The same for a pattern read as a grid reads it, over the grid forms of the words. A
// pattern with '*' that begins with a wildcard may still end with a literal: the words
// that end with it are the only candidates then.
template <typename Found>
void ForEachGridMatch(std::string_view typed, Found&& found)
{
    const std::string pattern = FoldGridPattern(typed);
    if (pattern.empty())
        return;
    Derived& derived = DerivedForList();
    if (!derived.grid) {
        derived.gridWords = std::make_unique<GridWords>(g_wordList);
        derived.grid = std::make_unique<WordIndex>(*derived.gridWords);
    }
    const GridWords& forms = *derived.gridWords;
    const WordIndex& index = *derived.grid;
    auto wildcard = [](char c) { return c == '#' || c == '*'; };
    if (pattern.find('*') == std::string::npos) {
        // Without '*' a grid pattern reads as an exact one does: same length, '#' any cell.
        Visit(index.OfLength(pattern.size()), [&](std::size_t position) {
            if (MatchesPattern(pattern, forms.Word(position)))
                found(position);
        });
        return;
    }
    auto test = [&](std::size_t position) {
        if (MatchesGridPattern(pattern, forms.Word(position)))
            found(position);
    };
    if (!wildcard(pattern.front()))
        Visit(index.OfFirstByte(static_cast<unsigned char>(pattern.front())), test);
    else if (!wildcard(pattern.back()))
        Visit(index.OfLastByte(static_cast<unsigned char>(pattern.back())), test);
    else if (index.CountAtLeast(pattern.size()) > 0)
        VisitAll(test);
}

} // namespace

const GridWords* BuiltGridWords()
{
    return DerivedForList().gridWords.get();
}

namespace {

// Calls found(position) for every word of the list that matches, in list order; false,
// and nothing found, when the list cannot be loaded. (Positions rather than words: a
// search that only counts then reads no more of the list than the matcher needs.)
template <typename Found>
bool ForEachMatch(std::string_view pattern, MatchMode mode, Found&& found)
{
    if (!EnsureWordListLoaded())
        return false;
    if (mode == MatchMode::Grid)
        ForEachGridMatch(pattern, found);
    else
        ForEachExactMatch(pattern, found);
    return true;
}

} // namespace

std::vector<std::string> FindMatchingWords(std::string_view pattern, MatchMode mode)
{
    std::vector<std::string> matches;
    ForEachMatch(pattern, mode, [&](std::size_t position) { matches.emplace_back(g_wordList.Word(position)); });
    return matches;
}

std::size_t CountMatches(std::string_view pattern, MatchMode mode)
{
    std::size_t count = 0;
    ForEachMatch(pattern, mode, [&](std::size_t) { ++count; });
    return count;
}

bool FindMatchPositions(std::string_view pattern, MatchMode mode, std::vector<std::uint32_t>& positions)
{
    // Counted first, then kept in a block of the right size: a growing vector would hold
    // up to three times the room at its last move, and '*' has half a million matches
    // (measured: 12 ms -> 3 ms for '*', and 2 MB less at the peak).
    std::size_t count = 0;
    if (!ForEachMatch(pattern, mode, [&](std::size_t) { ++count; }))
        return false;
    positions.reserve(positions.size() + count);
    return ForEachMatch(pattern, mode,
                        [&](std::size_t position) { positions.push_back(static_cast<std::uint32_t>(position)); });
}

SearchReport ReportOnMatches(const std::vector<std::string>& matches)
{
    SearchReport report;
    report.matchCount = matches.size();
    if (matches.empty()) {
        report.text = report_text::kNoMatch;
        report.caption = report_text::kCaption;
        report.style = SearchReport::Style::Information;
    } else if (matches.size() <= kListingThreshold) {
        for (const std::string& word : matches) {
            report.text += word;
            report.text += '\n';
        }
        report.caption = report_text::kListingCaption;
        report.style = SearchReport::Style::Plain;
    } else {
        report.text = report_text::kTooMany;
        report.caption = report_text::kCaption;
        report.style = SearchReport::Style::Information;
    }
    return report;
}

SearchReport ComposeSearchReport(std::string_view pattern, MatchMode mode)
{
    // Up to one word more than can be listed is enough to tell the three outcomes apart,
    // so that a pattern such as '*' does not copy the whole list.
    std::vector<std::string> listed;
    std::size_t count = 0;
    const bool loaded = ForEachMatch(pattern, mode, [&](std::size_t position) {
        if (++count <= kListingThreshold + 1)
            listed.emplace_back(g_wordList.Word(position));
    });
    if (!loaded) {
        SearchReport failed;
        failed.text = report_text::kLoadFailed;
        failed.caption = report_text::kCaption;
        failed.style = SearchReport::Style::Error;
        return failed;
    }
    SearchReport report = ReportOnMatches(listed);
    report.matchCount = count;
    return report;
}
