#pragma once
// Unicode text composed to Normalization Form C: a letter written as its base letter and
// combining marks (e + U+0301, as text copied from a PDF or a Mac often has it) becomes the
// one precomposed character (é), which the 8-bit code pages hold, while the marks alone
// have no form there. Text already composed comes back unchanged.
//
// The same step writes the hyphens, apostrophes and spaces that Windows-1252 lacks (the
// non-breaking hyphen of word processors, the minus sign, the modifier apostrophe, the thin
// spaces of French typography) as the plain ones, which the words of the list use.
#include <string>
#include <string_view>

namespace platform {

struct PunctuationFold {
    char32_t from;
    char to;
};
inline constexpr PunctuationFold kPunctuationFolds[] = {
    {U'\u2010', '-'},  // hyphen
    {U'\u2011', '-'},  // non-breaking hyphen
    {U'\u2012', '-'},  // figure dash
    {U'\u2043', '-'},  // hyphen bullet
    {U'\u2212', '-'},  // minus sign
    {U'\u02BC', '\''}, // modifier letter apostrophe
    {U'\u2032', '\''}, // prime
    {U'\u2007', ' '},  // figure space
    {U'\u2008', ' '},  // punctuation space
    {U'\u2009', ' '},  // thin space
    {U'\u200A', ' '},  // hair space
    {U'\u202F', ' '},  // narrow no-break space
};

// The character that stands for `c` in the table, or `c` itself.
inline char32_t FoldPunctuation(char32_t c)
{
    for (const PunctuationFold& fold : kPunctuationFolds)
        if (fold.from == c)
            return static_cast<char32_t>(fold.to);
    return c;
}

// UTF-8 text in NFC, its punctuation folded. Text that is not valid UTF-8 comes back as it is.
std::string ComposeUtf8(std::string_view utf8);

#if defined(_WIN32)
// The same for UTF-16, the windows' text (the folded punctuation is all in the BMP). Text that is not valid UTF-16 (a lone
// surrogate) comes back as it is.
std::wstring ComposeWide(std::wstring_view utf16);
#endif

} // namespace platform
