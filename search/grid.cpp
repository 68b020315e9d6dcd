#include "search/grid.h"

#include <algorithm>
#include <array>

namespace {

// What each byte becomes in a grid: "" for no cell, one or two letters, or null to stay
// as it is.
constexpr std::array<const char*, 256> MakeTable()
{
    std::array<const char*, 256> t{};
    constexpr const char* kLower[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                      "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = kLower[c - 'A'];
    auto set = [&t](int from, int to, const char* folded) {
        for (int c = from; c <= to; ++c)
            t[c] = folded;
    };
    set('-', '-', ""); set('\'', '\'', ""); set(' ', ' ', "");
    set('.', '.', "");                            // an abbreviation's points (c.-à-d.)
    set(0x91, 0x92, "");                          // ‘ ’
    set(0x96, 0x97, "");                          // – —
    set(0xA0, 0xA0, "");                          // no-break space
    set(0xAD, 0xAD, "");                          // soft hyphen
    set(0x8A, 0x8A, "s"); set(0x9A, 0x9A, "s");   // Š š
    set(0x8C, 0x8C, "oe"); set(0x9C, 0x9C, "oe"); // Œ œ
    set(0x8E, 0x8E, "z"); set(0x9E, 0x9E, "z");   // Ž ž
    set(0x9F, 0x9F, "y");                         // Ÿ
    set(0xC0, 0xC5, "a"); set(0xE0, 0xE5, "a");   // À-Å à-å
    set(0xC6, 0xC6, "ae"); set(0xE6, 0xE6, "ae"); // Æ æ
    set(0xC7, 0xC7, "c"); set(0xE7, 0xE7, "c");   // Ç ç
    set(0xC8, 0xCB, "e"); set(0xE8, 0xEB, "e");   // È-Ë è-ë
    set(0xCC, 0xCF, "i"); set(0xEC, 0xEF, "i");   // Ì-Ï ì-ï
    set(0xD0, 0xD0, "\xF0");                      // Ð -> ð
    set(0xD1, 0xD1, "n"); set(0xF1, 0xF1, "n");   // Ñ ñ
    set(0xD2, 0xD6, "o"); set(0xF2, 0xF6, "o");   // Ò-Ö ò-ö
    set(0xD8, 0xD8, "o"); set(0xF8, 0xF8, "o");   // Ø ø
    set(0xD9, 0xDC, "u"); set(0xF9, 0xFC, "u");   // Ù-Ü ù-ü
    set(0xDD, 0xDD, "y"); set(0xFD, 0xFD, "y"); set(0xFF, 0xFF, "y"); // Ý ý ÿ
    set(0xDE, 0xDE, "\xFE");                      // Þ -> þ
    return t;
}

constexpr std::array<const char*, 256> kGrid = MakeTable();

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '\xA0';
}

} // namespace

std::string FoldForGrid(std::string_view windows1252)
{
    std::string out(2 * windows1252.size(), '\0');
    out.resize(FoldForGrid(windows1252, out.data()));
    return out;
}

std::size_t FoldForGrid(std::string_view windows1252, char* out)
{
    char* const start = out;
    for (const char c : windows1252) {
        if (const char* folded = kGrid[static_cast<unsigned char>(c)]) {
            while (*folded != '\0')
                *out++ = *folded++;
        } else {
            *out++ = c;
        }
    }
    return static_cast<std::size_t>(out - start);
}

char LowerLetter(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return static_cast<char>(u + 0x20);
    if (u == 0x8A || u == 0x8C || u == 0x8E)
        return static_cast<char>(u + 0x10);
    if (u == 0x9F)
        return static_cast<char>(0xFF);
    return c;
}

std::string LowerText(std::string_view windows1252)
{
    std::string out(windows1252);
    std::transform(out.begin(), out.end(), out.begin(), LowerLetter);
    return out;
}

std::string FoldGridPattern(std::string_view windows1252)
{
    while (!windows1252.empty() && IsBlank(windows1252.front()))
        windows1252.remove_prefix(1);
    while (!windows1252.empty() && IsBlank(windows1252.back()))
        windows1252.remove_suffix(1);
    // A typed '?' or '.' is a cell, while a word's '.' takes none: they become '#' first.
    std::string typed(windows1252);
    std::replace_if(typed.begin(), typed.end(), [](char c) { return c == '?' || c == '.'; }, '#');
    return FoldForGrid(typed);
}
