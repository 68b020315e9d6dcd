#pragma once
// The modal message box of the application: the search's reports and the help's failure.
// Everything shows its boxes through ShowMessageBox; tests set one hook here to read what
// would be shown instead of opening real boxes.
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// Shows text under caption with icon (NoIcon for a plain box), one OK button, modal and
// owned by owner; returns when the user closes it.
using MessageBoxFunction =
    std::function<void(QWidget* owner, const QString& text, const QString& caption, QMessageBox::Icon icon)>;

// The box every part of the application shows: the hook when one is set, else the real box
// (plain text, line feeds as line breaks, kept inside its screen).
void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, QMessageBox::Icon icon);

// Replaces the real box for the whole application; an empty function brings it back.
void SetMessageBoxHook(MessageBoxFunction hook);

// Shrinks the font of the box's text until the whole box, buttons included, is at most
// maxHeight pixels high. A box that fits is left as it is. (A 30-word listing at twice the
// scale would otherwise reach below a 1280x800 screen, OK button and all.)
void FitMessageBoxToHeight(QMessageBox& box, int maxHeight);
