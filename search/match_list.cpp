#include "search/match_list.h"

#include "search/clue.h"
#include "search/grid.h"
#include "wordlist/word_list.h"

#include <new>
#include <stdexcept>

MatchList MatchList::Find(std::string_view pattern, MatchMode mode)
{
    MatchList list;
    Status failed = Status::Found;
    try {
        if (!FindMatchPositions(pattern, mode, list.m_positions))
            failed = Status::LoadFailed;
    } catch (const std::bad_alloc&) {
        failed = Status::OutOfMemory;
    } catch (const std::length_error&) {
        failed = Status::OutOfMemory;
    }
    if (failed != Status::Found) {
        list = MatchList(); // and the memory of any positions found so far
        list.m_status = failed;
    }
    return list;
}

MatchList MatchList::FindRanked(std::string_view pattern, MatchMode mode, const ClueRanking& ranking)
{
    using ClueStatus = ClueRanking::Status;
    const ClueStatus clue = ranking.GetStatus();
    if (clue == ClueStatus::NoClue)
        return Find(pattern, mode);
    MatchList list;
    const bool blank = pattern.find_first_not_of(" \t") == std::string_view::npos;
    if (blank && (clue == ClueStatus::Ranked || clue == ClueStatus::NoWordKnown)) {
        list.m_everyLength = true;
        try {
            list.m_positions = ranking.Related();
        } catch (const std::bad_alloc&) {
            list.m_status = Status::OutOfMemory;
            return list;
        }
    } else {
        list = Find(pattern, mode);
    }
    if (list.m_status != Status::Found)
        return list;
    switch (clue) {
    case ClueStatus::Ranked:
    case ClueStatus::NoWordKnown:
        try {
            list.m_related = ranking.Order(list.m_positions);
            list.m_clue = Clue::Ranked;
        } catch (const std::bad_alloc&) {
            list.m_clue = Clue::OutOfMemory; // the order as it was: list order
        }
        break;
    case ClueStatus::LoadFailed:
        list.m_clue = Clue::LoadFailed;
        break;
    case ClueStatus::OutOfMemory:
        list.m_clue = Clue::OutOfMemory;
        break;
    case ClueStatus::NoClue:
        break;
    }
    return list;
}

void MatchList::CountGridReading(std::string_view gridPattern)
{
    m_gridReading = 0;
    if (m_status != Status::Found || !Empty() || m_everyLength)
        return;
    try {
        m_gridReading = CountMatches(gridPattern, MatchMode::Grid);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

std::string_view MatchList::Word(std::size_t row) const
{
    return g_wordList.Word(m_positions[row]);
}

template <class Matches>
std::size_t MatchList::FindRow(std::size_t from, bool wrap, Matches matches) const
{
    const std::size_t count = Size();
    const std::size_t steps = wrap ? count : (from < count ? count - from : 0);
    for (std::size_t i = 0; i < steps; ++i) {
        const std::size_t row = (from + i) % count;
        if (matches(Word(row)))
            return row;
    }
    return count;
}

std::size_t MatchList::FindPrefix(std::string_view prefix, std::size_t from, bool wrap) const
{
    const std::string wanted = FoldForGrid(prefix);
    if (wanted.empty())
        return Size();
    std::string folded;
    return FindRow(from, wrap, [&](std::string_view word) {
        folded.resize(2 * word.size());
        folded.resize(FoldForGrid(word, folded.data()));
        return folded.starts_with(wanted);
    });
}

std::size_t MatchList::FindExact(std::string_view word, std::size_t from, bool wrap) const
{
    const std::string wanted = LowerText(word);
    if (wanted.empty())
        return Size();
    return FindRow(from, wrap, [&](std::string_view candidate) {
        return candidate.size() == wanted.size() && LowerText(candidate) == wanted;
    });
}

std::string MatchList::CountText() const
{
    switch (m_status) {
    case Status::LoadFailed:
        return std::string(report_text::kLoadFailed);
    case Status::OutOfMemory:
        return std::string(report_text::kOutOfMemory);
    case Status::Found:
        break;
    }
    // Nothing found as typed: what the grid reading would find, when it finds anything.
    const std::string count = m_gridReading > 0
        ? MatchCountText(0) + ". Lu comme une grille (Alt+I) : " + MatchCountText(m_gridReading)
        : MatchCountText(Size());
    switch (m_clue) {
    case Clue::None:
        break;
    case Clue::Ranked:
        return Empty() && !m_everyLength ? count : RankedCountText(Size(), m_related);
    case Clue::LoadFailed:
        return count + ". Les d\xE9" "finitions n'ont pas pu \xEAtre charg\xE9" "es.";
    case Clue::OutOfMemory:
        return count + ". " + std::string(report_text::kOutOfMemory);
    }
    return count;
}

std::string MatchCountText(std::size_t count)
{
    if (count == 0)
        return "Aucun mot";
    std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += '\xA0'; // no-break space
        grouped += digits[i];
    }
    return grouped + (count == 1 ? " mot" : " mots");
}

std::string CopiedText(std::string_view word)
{
    return "\xAB " + std::string(word) + " \xBB copi\xE9";
}

std::string RankedCountText(std::size_t count, std::size_t related)
{
    static constexpr std::string_view kTail = " \xE0 la d\xE9" "finition";
    if (related == 0)
        return count == 0 ? "Aucun mot li\xE9" + std::string(kTail) : MatchCountText(count) + ". Aucun mot li\xE9" + std::string(kTail);
    if (related == count)
        return MatchCountText(count) + (count == 1 ? " li\xE9" : " li\xE9s") + std::string(kTail);
    return MatchCountText(count) + ", dont " + MatchCountText(related).substr(0, MatchCountText(related).rfind(' '))
        + (related == 1 ? " li\xE9" : " li\xE9s") + std::string(kTail);
}
