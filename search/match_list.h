#pragma once
// Every match of one pattern in one mode, as the dialogs' answers list shows them: the
// positions of the matching words in the word list, in list order, four bytes a match
// (the words themselves stay in the list and are read as they are shown).
#include "search/search.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ClueRanking;

class MatchList {
public:
    enum class Status {
        Found,       // every match is here (maybe none)
        LoadFailed,  // the word list could not be loaded: no match here, the next search tries again
        OutOfMemory, // memory ran out during the search: no match here
    };

    MatchList() = default;

    // Searches the word list. Never throws: a failure is the status of an empty list.
    static MatchList Find(std::string_view pattern, MatchMode mode);
    // The same in the order of a clue (clue.h): the related words first, most related
    // first, then the others; a blank pattern gives the related words of every length.
    // A ranking that relates nothing leaves the list order; its status shows on the
    // count line. Never throws.
    static MatchList FindRanked(std::string_view pattern, MatchMode mode, const ClueRanking& ranking);

    // For a list of the text as typed (MatchMode::Exact) that found nothing: how many
    // words the same text finds read as a grid, `gridPattern` being the text as the grid
    // reading takes it (a character that Windows-1252 lacks matches nothing there). The
    // count line then says so. Nothing for a list that holds words or could not be made.
    // Never throws: a grid search that runs out of memory leaves no count.
    void CountGridReading(std::string_view gridPattern);
    // That count: 0 when the grid reading finds nothing too, or was not asked for.
    std::size_t GridReadingCount() const { return m_gridReading; }

    Status GetStatus() const { return m_status; }
    std::size_t Size() const { return m_positions.size(); }
    bool Empty() const { return m_positions.empty(); }
    // How many rows, from the top, are related to the clue (0 without one).
    std::size_t RelatedCount() const { return m_related; }
    bool IsRelated(std::size_t row) const { return row < m_related; }
    // The word of match `row` (0 <= row < Size()), as the list stores it (Windows-1252).
    std::string_view Word(std::size_t row) const;
    // The position in the word list of match `row` (0 <= row < Size()).
    std::uint32_t Position(std::size_t row) const { return m_positions[row]; }

    // The first row at or after `from`, going round to the top unless `wrap` is false,
    // whose word begins with `prefix` as a grid reads both (case, accents, hyphens and
    // apostrophes aside); Size() when there is none or the prefix is empty.
    std::size_t FindPrefix(std::string_view prefix, std::size_t from, bool wrap = true) const;
    // The same for the row whose word is `word`, capitals aside (accents, hyphens and
    // apostrophes count): "PERLE" finds perle, not perlé.
    std::size_t FindExact(std::string_view word, std::size_t from, bool wrap = true) const;

    // The line above the list (Windows-1252): "Aucun mot", "1 mot", "1 234 mots" (a
    // no-break space groups the digits by three), or what went wrong; ranked by a clue,
    // also how many are related ("33 mots, dont 4 liés à la définition") or why none is;
    // with nothing found that a grid reading finds, "Aucun mot. Lu comme une grille
    // (Alt+I) : 33 mots".
    std::string CountText() const;

private:
    // The first row at or after `from` (then from the top when `wrap`) for which
    // `matches(word)` holds, else Size().
    template <class Matches>
    std::size_t FindRow(std::size_t from, bool wrap, Matches matches) const;

    enum class Clue { None, Ranked, LoadFailed, OutOfMemory };

    std::vector<std::uint32_t> m_positions;
    Status m_status = Status::Found;
    Clue m_clue = Clue::None;
    std::size_t m_related = 0;
    bool m_everyLength = false; // the related words of a blank pattern
    std::size_t m_gridReading = 0; // CountGridReading's count
};

// The line above the list for `count` matches (Windows-1252), as MatchList::CountText.
std::string MatchCountText(std::size_t count);

// The count line of a ranked list (Windows-1252): "33 mots, dont 4 liés à la définition",
// "1 mot lié à la définition", "Aucun mot lié à la définition"...
std::string RankedCountText(std::size_t count, std::size_t related);

// The line above the list once a word has been copied: "« perle » copié" (Windows-1252).
std::string CopiedText(std::string_view word);
