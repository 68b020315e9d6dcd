#include "app/qt/single_line.h"

#include <algorithm>

namespace {

bool IsLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085: // NEL
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

qsizetype FirstLineBreak(const QString& text)
{
    const auto it = std::find_if(text.cbegin(), text.cend(), IsLineBreak);
    return it == text.cend() ? -1 : it - text.cbegin();
}

} // namespace

void KeepFirstLine(QString& text, int& cursor)
{
    text.replace(u'\t', u' ');
    cursor = std::clamp(cursor, 0, static_cast<int>(text.size()));
    // The field held one line before the edit, so a break sits in what was just inserted,
    // which ends at the cursor. What follows the cursor was there before and stays.
    for (qsizetype cut = FirstLineBreak(text); cut >= 0; cut = FirstLineBreak(text)) {
        if (cut < cursor) {
            text.remove(cut, cursor - cut);
        } else {
            text.truncate(cut);
        }
        cursor = static_cast<int>(std::min<qsizetype>(cut, cursor));
    }
}

QValidator::State SingleLineValidator::validate(QString& input, int& pos) const
{
    KeepFirstLine(input, pos);
    return Acceptable;
}
