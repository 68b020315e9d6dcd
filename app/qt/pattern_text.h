#pragma once
// The pattern field's text as the search takes it, and the search's texts as Qt shows them.
#include <QString>
#include <string>
#include <string_view>

#include "search/search.h"

// The text composed to NFC (e + U+0301 -> é), then in the program's 8-bit text,
// Windows-1252: a character that Windows-1252 lacks becomes '?', or in a grid pattern,
// where '?' is a wildcard, a byte that matches nothing; the text ends at a NUL, as an
// 8-bit string would.
std::string PatternFromField(const QString& text, MatchMode mode);

// A text of the search (a report, a count line, a word), Windows-1252 bytes, as Qt text.
QString FromReportText(std::string_view bytes);
