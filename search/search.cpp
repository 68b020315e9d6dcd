#include "search/search.h"

#include "search/matcher.h"
#include "search/word_index.h"
#include "wordlist/word_list.h"

#include <memory>

namespace {

// The list never changes once loaded, so its index is built once (again only if the list
// was refilled, which tests do). Building it costs a few plain scans, so the first search
// of a list scans; the index comes with the second search, when it starts to pay.
const WordIndex* Index()
{
    static std::unique_ptr<WordIndex> index;
    static std::uint64_t listSeen = 0;
    static bool searchedOnce = false;
    if (listSeen != g_wordList.Generation()) {
        index.reset();
        searchedOnce = false;
        listSeen = g_wordList.Generation();
    }
    if (!index) {
        if (!searchedOnce) {
            searchedOnce = true;
            return nullptr;
        }
        index = std::make_unique<WordIndex>(g_wordList);
    }
    return index.get();
}

// Calls found(word) for every word of the loaded list that matches, in list order;
// looks only at the words the index says can match, when there is an index.
template <typename Found>
void ForEachMatch(const WordIndex* index, std::string_view pattern, Found&& found)
{
    auto test = [&](std::string_view word) {
        if (MatchesPattern(pattern, word))
            found(word);
    };
    auto scanAll = [&] {
        const std::size_t count = g_wordList.Size();
        for (std::size_t i = 0; i < count; ++i)
            test(g_wordList.Word(i));
    };
    auto scan = [&](std::span<const std::uint32_t> positions) {
        for (const std::uint32_t position : positions)
            test(g_wordList.Word(position));
    };

    if (index == nullptr) {
        scanAll();
        return;
    }
    // Without '*' only words of the pattern's length can match; with a literal first byte
    // only words that begin with it. Either group is in list order, so the matches are too.
    const bool hasStar = pattern.find('*') != std::string_view::npos;
    const bool literalFirst = !pattern.empty() && pattern[0] != '#' && pattern[0] != '*';
    if (!hasStar)
        scan(index->OfLength(pattern.size()));
    else if (literalFirst)
        scan(index->OfFirstByte(static_cast<unsigned char>(pattern[0])));
    else if (index->CountAtLeast(pattern.size()) > 0)
        scanAll();
}

} // namespace

std::vector<std::string> FindMatchingWords(std::string_view pattern)
{
    std::vector<std::string> matches;
    if (!EnsureWordListLoaded())
        return matches;
    // A pattern that begins with a wildcard and has a '*' may match most of the list:
    // room for every word long enough saves growing the result again and again.
    const WordIndex* index = Index();
    if (index != nullptr && !pattern.empty() && (pattern[0] == '#' || pattern[0] == '*')
        && pattern.find('*') != std::string_view::npos)
        matches.reserve(index->CountAtLeast(pattern.size()));
    ForEachMatch(index, pattern, [&](std::string_view word) { matches.emplace_back(word); });
    return matches;
}

SearchReport ComposeSearchReport(const std::vector<std::string>& matches)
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

SearchReport ComposeSearchReport(std::string_view pattern)
{
    // The report lists at most 30 words: it counts every match but copies only as many
    // as can be listed, so that a pattern such as '*' does not copy the whole list.
    std::vector<std::string> listed;
    std::size_t count = 0;
    if (EnsureWordListLoaded()) {
        ForEachMatch(Index(), pattern, [&](std::string_view word) {
            if (++count <= kListingThreshold + 1)
                listed.emplace_back(word);
        });
    }
    SearchReport report = ComposeSearchReport(listed);
    report.matchCount = count;
    return report;
}
