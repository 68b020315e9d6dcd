#pragma once
// Keeps a one-line field on one line, as the platform's single-line edit control does: of
// pasted or dropped text only the first line goes in, and a tab becomes a space. Without
// it a QLineEdit keeps the line feeds and tabs of pasted text (it only draws them as
// blanks) and hands them on with its text.
#include <QString>
#include <QValidator>

// Cuts `text` at its first line break (LF, CR, VT, FF, NEL, U+2028, U+2029) and turns its
// tabs into spaces. `cursor` is where an edit left the cursor: just after what was
// inserted. When the break lies before it, only the rest of the insertion goes, and the
// text after the cursor stays; `cursor` ends where the kept text of the insertion ends.
void KeepFirstLine(QString& text, int& cursor);

// The rule above as a validator for a QLineEdit: it rewrites every change and accepts it.
class SingleLineValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
