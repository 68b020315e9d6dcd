// The grid form of any bytes, the grid matcher and the grid search against plain
// statements of what they mean.
//
// Input: the pattern as typed, one NUL byte, then a word text laid out as the decoded
// resource is (words each followed by a NUL). The folding must take any byte string; the
// matcher is asked about every word of that list; the search, with its grid forms and its
// index, must find exactly the words the statement accepts, in list order.
#include "check.h"
#include "word_text.h"
#include "search/grid.h"
#include "search/search.h"
#include "wordlist/memory.h"
#include "wordlist/word_list.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One byte as a grid writes it, spelt out case by case.
std::string GridCell(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return std::string(1, static_cast<char>(c - 'A' + 'a'));
    switch (c) {
    case '-': case '\'': case ' ': case '.': case 0x91: case 0x92: case 0x96: case 0x97: case 0xA0: case 0xAD:
        return "";
    case 0x8C: case 0x9C: return "oe";
    case 0xC6: case 0xE6: return "ae";
    case 0x8A: case 0x9A: return "s";
    case 0x8E: case 0x9E: return "z";
    case 0x9F: case 0xDD: case 0xFD: case 0xFF: return "y";
    case 0xC7: case 0xE7: return "c";
    case 0xD1: case 0xF1: return "n";
    case 0xD8: case 0xF8: return "o";
    case 0xD0: return "\xF0";
    case 0xDE: return "\xFE";
    default: break;
    }
    if ((c >= 0xC0 && c <= 0xC5) || (c >= 0xE0 && c <= 0xE5)) return "a";
    if ((c >= 0xC8 && c <= 0xCB) || (c >= 0xE8 && c <= 0xEB)) return "e";
    if ((c >= 0xCC && c <= 0xCF) || (c >= 0xEC && c <= 0xEF)) return "i";
    if ((c >= 0xD2 && c <= 0xD6) || (c >= 0xF2 && c <= 0xF6)) return "o";
    if ((c >= 0xD9 && c <= 0xDC) || (c >= 0xF9 && c <= 0xFC)) return "u";
    return std::string(1, static_cast<char>(c));
}

std::string Grid(std::string_view text)
{
    std::string out;
    for (const char c : text)
        out += GridCell(static_cast<unsigned char>(c));
    return out;
}

// '#' takes one cell, '*' one or more, anything else itself. Every way is tried, as a
// table: done[p][w] says whether the first p pattern bytes can take exactly the first w
// cells of the word.
bool Accepts(std::string_view pattern, std::string_view word)
{
    const std::size_t columns = word.size() + 1;
    std::vector<char> done((pattern.size() + 1) * columns, 0);
    auto at = [&](std::size_t p, std::size_t w) -> char& { return done[p * columns + w]; };
    at(0, 0) = 1;
    for (std::size_t p = 1; p <= pattern.size(); ++p) {
        const char c = pattern[p - 1];
        for (std::size_t w = 1; w <= word.size(); ++w) {
            if (c == '*') // one cell more than the bytes before took, or one more than this '*' took
                at(p, w) = at(p - 1, w - 1) || at(p, w - 1);
            else
                at(p, w) = (c == '#' || c == word[w - 1]) && at(p - 1, w - 1);
        }
    }
    return at(pattern.size(), word.size()) != 0;
}

// A typed pattern in grid form: blanks around it go, '?' and '.' are one cell each, and
// the rest is written as a word is.
std::string GridPattern(std::string_view typed)
{
    const std::string_view blanks(" \t\n\r\v\f\xA0");
    const std::size_t first = typed.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return "";
    std::string cells(typed.substr(first, typed.find_last_not_of(blanks) + 1 - first));
    for (char& c : cells)
        if (c == '?' || c == '.')
            c = '#';
    return Grid(cells);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\0');
    const std::string_view typed = input.substr(0, cut);
    const std::string_view text = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
    FUZZ_CHECK(FoldForGrid(input) == Grid(input));
    const std::string pattern = FoldGridPattern(typed);
    FUZZ_CHECK(pattern == GridPattern(typed));
    FUZZ_CHECK(pattern.size() <= 2 * typed.size());
    for (const char c : pattern)
        FUZZ_CHECK(c != '?' && c != '.' && c != '-' && c != ' ' && !(c >= 'A' && c <= 'Z'));

    UseWordText(text); // the list the search looks in

    std::vector<std::string> expected;
    for (std::size_t i = 0; i < g_wordList.Size(); ++i) {
        const std::string_view word = g_wordList.Word(i);
        const bool accepted = !pattern.empty() && Accepts(pattern, Grid(word));
        FUZZ_CHECK(MatchesGridPattern(pattern, FoldForGrid(word)) == accepted);
        if (accepted)
            expected.emplace_back(word);
    }
    FUZZ_CHECK(FindMatchingWords(typed, MatchMode::Grid) == expected);
    FUZZ_CHECK(ComposeSearchReport(typed, MatchMode::Grid).matchCount == expected.size());
    return 0;
}
