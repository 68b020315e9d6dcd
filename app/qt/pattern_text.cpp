#include "app/qt/pattern_text.h"

#include "platform/codepage.h"
#include "platform/compose.h"

std::string PatternFromField(const QString& text, MatchMode mode)
{
    // Composed first: é written as e + U+0301 (text copied from a PDF) becomes the one
    // character that Windows-1252 has, where the combining mark alone has no byte; the
    // hyphens, apostrophes and spaces it lacks become its own.
    const std::string composed = platform::ComposeUtf8(text.toStdString());
    std::string pattern = platform::ToWindows1252(composed, "UTF-8",
                                                  mode == MatchMode::Grid ? platform::kNoSuchCharacter : '?');
    if (const auto nul = pattern.find('\0'); nul != std::string::npos)
        pattern.resize(nul);
    return pattern;
}

QString FromReportText(std::string_view bytes)
{
    return QString::fromStdString(platform::FromWindows1252(bytes, "UTF-8"));
}
