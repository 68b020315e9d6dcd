#pragma once
// The search command below the dialog: from a pattern to the matching words, and from a
// pattern to the one report the user is shown.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// More matches than this are not listed: the user is asked to narrow the search.
inline constexpr std::size_t kListingThreshold = 30;

// How a pattern is read.
enum class MatchMode {
    // Byte for byte (matcher.h): '#' is any one byte, the first '*' ends the comparison.
    Exact,
    // As a crossword grid is written (grid.h): case, accents, hyphens, apostrophes and
    // spaces fold away on both sides; '#', '?' and '.' are one cell, each '*' one or more
    // cells wherever it stands. The words are still given as the list has them.
    Grid,
};

// Every word of the list that matches the pattern, in list order, repeats included.
// Loads the list first; empty when it cannot be loaded (the next call tries again).
std::vector<std::string> FindMatchingWords(std::string_view pattern, MatchMode mode = MatchMode::Exact);

// The message box a search ends with. Texts are Windows-1252 bytes.
struct SearchReport {
    enum class Style : std::uint32_t {
        Plain = 0x00,       // MB_OK: one OK button, no icon
        Information = 0x40, // MB_ICONINFORMATION
        Error = 0x10,       // MB_ICONERROR: the search could not be made
    };
    std::string text;
    std::string caption;
    Style style = Style::Plain;
    std::size_t matchCount = 0; // every match, also those not listed
};

// The report on a search: no match, the listing of 1 to 30 words, or too many. Counts every
// match but copies only the words it may list. When the word list cannot be loaded, an
// error report that says so (the next search tries again). May throw std::bad_alloc.
SearchReport ComposeSearchReport(std::string_view pattern, MatchMode mode = MatchMode::Exact);

// How many words of the list match, without copying any; 0 when the list cannot be loaded.
// May throw std::bad_alloc (a grid search makes the grid forms first).
std::size_t CountMatches(std::string_view pattern, MatchMode mode);

// Positions in g_wordList of every match, in list order, appended to `positions`. False
// when the word list cannot be loaded (the next call tries again). May throw std::bad_alloc.
bool FindMatchPositions(std::string_view pattern, MatchMode mode, std::vector<std::uint32_t>& positions);

// The grid forms of the list's words (grid_words.h) once a grid search has made them, else
// null: what needs grid forms may read them there rather than fold the words again.
class GridWords;
const GridWords* BuiltGridWords();

// The same three outcomes for a match list already found.
SearchReport ReportOnMatches(const std::vector<std::string>& matches);

// The fixed texts of the reports (Windows-1252). The captions name "Zelo", not Lexigril:
// they are the boxes' own texts and stay as they are.
namespace report_text {
inline constexpr std::string_view kNoMatch = "D\xE9sol\xE9, pas de mot correspondant";
inline constexpr std::string_view kTooMany = "D\xE9sol\xE9, il y a trop de r\xE9ponses\nPr\xE9" "cisez votre recherche.";
inline constexpr std::string_view kCaption = "Zelo - recherche de mots";
inline constexpr std::string_view kListingCaption = "Zelo - recherche";
// Ours: the search could not be made.
inline constexpr std::string_view kLoadFailed = "La liste de mots n'a pas pu \xEAtre charg\xE9" "e.";
inline constexpr std::string_view kOutOfMemory = "M\xE9moire insuffisante pour cette recherche.";
} // namespace report_text
