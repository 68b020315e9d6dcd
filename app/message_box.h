#pragma once
// The modal message box of the dialogs, behind a function type so that tests can read
// what would be shown without opening a real box.
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// Shows text under caption with icon (NoIcon for a plain box), one OK button, modal and
// owned by owner; returns when the user closes it.
using MessageBoxFunction =
    std::function<void(QWidget* owner, const QString& text, const QString& caption, QMessageBox::Icon icon)>;

// The real box. The text is shown as plain text, line feeds as line breaks.
void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, QMessageBox::Icon icon);
