#pragma once
// Helpers for driving modal dialogs, menus and message boxes from inside their own
// event loops.
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

namespace guitest {

// How long a test waits for what it needs (a window shown, a text changed) before it
// gives up: only so that a test whose window never comes fails instead of hanging. Far
// above what any step takes, however loaded the machine; no test measures its speed.
inline constexpr int kGiveUpMs = 5 * 60 * 1000;

// The name of WhenShown's timers, for StopWaiting.
inline const char kWaitingTimer[] = "guitest::WhenShown";

// Calls action(widget) once a visible T other than `except` is the active popup or modal
// widget. Gives up after kGiveUpMs and closes whatever is open, so a test that waits for a
// window that never comes fails instead of hanging; `*found` tells which happened.
template <class T>
void WhenShown(std::function<void(T*)> action, const QWidget* except = nullptr,
               std::shared_ptr<bool> found = std::make_shared<bool>(false))
{
    auto* timer = new QTimer(qApp);
    timer->setObjectName(QLatin1String(kWaitingTimer));
    const QDeadlineTimer deadline(kGiveUpMs);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* candidate = QApplication::activePopupWidget();
        if (!qobject_cast<T*>(candidate))
            candidate = QApplication::activeModalWidget();
        T* widget = qobject_cast<T*>(candidate);
        if (widget && widget != except && widget->isVisible()) {
            timer->stop();
            timer->deleteLater();
            *found = true;
            action(widget);
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != except)
                modal->close();
        }
    });
    timer->start(5);
}

// Ends the waits of WhenShown that are still looking, so that none outlives its test (the
// window it waited for never came, or the test waited to see that none does).
inline void StopWaiting()
{
    for (QTimer* timer : qApp->findChildren<QTimer*>(QLatin1String(kWaitingTimer), Qt::FindDirectChildrenOnly))
        delete timer;
}

// Windows-1252 bytes, written as escapes in the tests.
inline QByteArray Bytes(const std::string& s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace guitest
