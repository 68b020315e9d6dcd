#pragma once
// The help of the main dialog: a small window, in French, with the rules of the patterns.
#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner = nullptr);
    ~HelpWindow() override;

    // The help text, as HTML.
    static QString Contents();
};

// Shows the help window above owner (a window of its own, not blocked by owner's modal
// run), or raises it when it is already open. False when it could not be shown.
bool OpenHelpWindow(QWidget* owner);

// The framework's message when the help cannot be shown.
QString HelpFailedMessage();
