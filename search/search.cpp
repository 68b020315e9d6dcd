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

void ScanAll(std::string_view pattern, std::vector<std::string>& out)
{
    const std::size_t count = g_wordList.Size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view word = g_wordList.Word(i);
        if (MatchesPattern(pattern, word))
            out.emplace_back(word);
    }
}

void Collect(std::span<const std::uint32_t> positions, std::string_view pattern, std::vector<std::string>& out)
{
    for (const std::uint32_t position : positions) {
        const std::string_view word = g_wordList.Word(position);
        if (MatchesPattern(pattern, word))
            out.emplace_back(word);
    }
}

} // namespace

std::vector<std::string> FindMatchingWords(std::string_view pattern)
{
    std::vector<std::string> matches;
    if (!EnsureWordListLoaded())
        return matches;
    const WordIndex* index = Index();
    if (index == nullptr) {
        ScanAll(pattern, matches);
        return matches;
    }
    const std::size_t star = pattern.find('*');
    const bool literalFirst = !pattern.empty() && pattern[0] != '#' && pattern[0] != '*';

    // Without '*' only words of the pattern's length can match; with a literal first byte
    // only words that begin with it. Either group is in list order, so the matches are too.
    if (star == std::string_view::npos) {
        Collect(index->OfLength(pattern.size()), pattern, matches);
    } else if (literalFirst) {
        Collect(index->OfFirstByte(static_cast<unsigned char>(pattern[0])), pattern, matches);
    } else if (index->CountAtLeast(pattern.size()) > 0) {
        matches.reserve(index->CountAtLeast(pattern.size()));
        ScanAll(pattern, matches);
    }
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
    return ComposeSearchReport(FindMatchingWords(pattern));
}
