#pragma once
// The help of the main dialog: a small window, in French, with the rules of the patterns,
// the grid option and where the words come from. Escape closes it.
#include <QPoint>
#include <QRect>
#include <QSize>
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

// Where a window whose frame is `size` opens beside `owner` (the owner's frame) within
// `available` (the screen's work area): right of the owner with `gap` pixels between them
// when there is room, else left of it, else at the side with more room, moved over the
// owner just as far as needed; top edges aligned. Always inside `available` when the
// window fits in it at all.
QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& available, int gap);

// Shows the help window beside owner (a window of its own, not blocked by owner's modal
// run), or raises it where it is when it is already open. False when it could not be
// shown.
bool OpenHelpWindow(QWidget* owner);

// The framework's message when the help cannot be shown.
QString HelpFailedMessage();
