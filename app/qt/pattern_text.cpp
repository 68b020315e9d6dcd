#include "app/qt/pattern_text.h"

#include "platform/codepage.h"

std::string PatternFromField(const QString& text, MatchMode mode)
{
    std::string pattern = platform::ToWindows1252(text.toStdString(), "UTF-8",
                                                  mode == MatchMode::Grid ? platform::kNoSuchCharacter : '?');
    if (const auto nul = pattern.find('\0'); nul != std::string::npos)
        pattern.resize(nul);
    return pattern;
}
