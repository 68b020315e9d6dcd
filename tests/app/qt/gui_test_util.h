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

// Calls action(widget) once a visible T other than `except` is the active popup or modal
// widget. Gives up after five seconds and closes whatever is open, so a test that waits
// for a window that never comes fails instead of hanging; `*found` tells which happened.
template <class T>
void WhenShown(std::function<void(T*)> action, const QWidget* except = nullptr,
               std::shared_ptr<bool> found = std::make_shared<bool>(false))
{
    auto* timer = new QTimer(qApp);
    const QDeadlineTimer deadline(5000);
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

// Windows-1252 bytes, written as escapes in the tests.
inline QByteArray Bytes(const std::string& s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace guitest
