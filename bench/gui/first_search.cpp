// Times the first search in the main dialog: from the Enter key in the pattern field to
// the result box shown (its window exposed and painted), the one-time load of the word
// list included. One fresh process per figure, since only the first search loads:
//   lexigril_bench_first_search [--preload] [pattern]    (default "maison")
// Prints the first search, then a second one with the list already loaded, in ms. With
// --preload the list is loaded (and searched once) before the dialog opens, which leaves
// the dialog's own share of the first search.
#include "app/qt/RazerizoDar.h"
#include "app/qt/RuzodozuDor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Notes when the box's window is exposed, then, once the expose (and the paint it
// triggers) is handled, takes the time and closes the box.
class BoxWatcher : public QObject {
public:
    Clock::time_point shown{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !m_pending) {
            auto* window = qobject_cast<QWindow*>(watched);
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (window && box && box->windowHandle() == window && window->isExposed()) {
                m_pending = true;
                QTimer::singleShot(0, box, [this, box] {
                    shown = Clock::now();
                    m_pending = false;
                    box->done(QMessageBox::Ok);
                });
            }
        }
        return false;
    }

private:
    bool m_pending = false;
};

double Search(QLineEdit* field, const BoxWatcher& watcher)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    const Clock::time_point start = Clock::now();
    QApplication::sendEvent(field, &press); // returns once the box is closed again
    QApplication::sendEvent(field, &release);
    return std::chrono::duration<double, std::milli>(watcher.shown - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    RuzodozuDor app(argc, argv);
    QString pattern = QStringLiteral("maison");
    bool preload = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--preload") == 0)
            preload = true;
        else
            pattern = QString::fromLocal8Bit(argv[i]);
    }
    double loadMs = 0;
    if (preload) {
        const Clock::time_point start = Clock::now();
        ComposeSearchReport(pattern.toStdString());
        loadMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    RazerizoDar dlg;
    dlg.show();
    while (!dlg.windowHandle() || !dlg.windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();

    auto* field = dlg.findChild<QLineEdit*>(QStringLiteral("1000"));
    field->setText(pattern);
    BoxWatcher watcher;
    app.installEventFilter(&watcher);

    const double first = Search(field, watcher);
    const double second = Search(field, watcher);
    std::printf("first %.2f ms  second %.2f ms  platform %s", first, second,
                qPrintable(QGuiApplication::platformName()));
    if (preload)
        std::printf("  (preloaded: load and first search %.2f ms)", loadMs);
    std::printf("\n");
    return 0;
}
