#pragma once
// The program's 8-bit text is Windows-1252 (the word list, the patterns, the reports);
// the windows speak UTF-16. These convert between the two with the system's code page
// 1252, whatever the ANSI code page of the machine, so that "é" is the byte 0xE9 on every
// Windows, also one set to another language or to UTF-8.
#include <string>
#include <string_view>

#include "search/search.h"

// Windows-1252 bytes as UTF-16; every byte has a form.
std::wstring WideFromWindows1252(std::string_view bytes);

// UTF-16 text as Windows-1252 bytes, one `replacement` (an ASCII byte; '?' for any
// other) per character that Windows-1252 lacks: no look-alike ("best fit") is taken, a
// character beyond the 16-bit range counts once, and so do a lone surrogate and each of
// the five code points that Windows-1252 leaves undefined (U+0081, U+008D, U+008F,
// U+0090, U+009D). The text ends at its first NUL, as an 8-bit string would.
std::string Windows1252FromWide(std::wstring_view text, char replacement = '?');

// The pattern field's text as the search takes it: composed to NFC (e + U+0301 -> é),
// then Windows1252FromWide with '?' for what Windows-1252 lacks, or in a grid pattern,
// where '?' is a wildcard, a byte that matches nothing.
std::string PatternFromField(std::wstring_view text, MatchMode mode);

// The clue field's text as the ranking takes it: as a pattern read exactly, composed to
// NFC and with '?' for what Windows-1252 lacks (no letter: it parts words).
std::string ClueFromField(std::wstring_view text);
