#pragma once
// The grid form of a word or a pattern: Windows-1252 text as a crossword grid writes it,
// one letter a cell. Capitals become lower case, accents are dropped (é è ê ë -> e,
// ç -> c, ...), the ligatures take two cells (œ -> oe, æ -> ae), and hyphens (also the
// soft hyphen and the en and em dashes), apostrophes (' ’ ‘), spaces (also the no-break
// space) and points (an abbreviation's: c.-à-d.) take none. Every other byte stays as it is.
#include <cstddef>
#include <string>
#include <string_view>

std::string FoldForGrid(std::string_view windows1252);
// The same into `out`, which has room for twice the text's length; returns the length written.
std::size_t FoldForGrid(std::string_view windows1252, char* out);

// Windows-1252 in lower case, accents kept: A -> a, É -> é, Œ -> œ, Ÿ -> ÿ.
char LowerLetter(char c);
std::string LowerText(std::string_view windows1252);

// A pattern as a solver types it, in grid form: surrounding blanks go, '?' and '.' become
// '#', one cell, and the rest folds as a word does. '*' stays: one or more cells.
std::string FoldGridPattern(std::string_view windows1252);

// Whether a word in grid form answers a pattern in grid form: '#' is any one cell, each '*'
// one or more cells wherever it stands, every other byte itself. An empty pattern answers
// nothing. Inline, as the exact matcher is: the search calls it for every candidate word.
inline bool MatchesGridPattern(std::string_view pattern, std::string_view word)
{
    // Every pattern byte takes at least one cell.
    if (pattern.empty() || pattern.size() > word.size())
        return false;
    // Left to right; a '*' takes one cell at once and, when what follows fails, one more
    // cell at a time from the latest '*' (the earlier ones never need to give any back).
    std::size_t p = 0, w = 0;
    std::size_t star = std::string_view::npos, starEnd = 0;
    while (w < word.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            if (p + 1 == pattern.size()) // a last '*' takes whatever is left
                return true;
            star = p++;
            starEnd = ++w;
        } else if (p < pattern.size() && (pattern[p] == '#' || pattern[p] == word[w])) {
            ++p;
            ++w;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            w = ++starEnd;
        } else {
            return false;
        }
    }
    return p == pattern.size();
}

