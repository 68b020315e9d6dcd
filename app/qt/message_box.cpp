#include "app/qt/message_box.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {

MessageBoxFunction& Hook()
{
    static MessageBoxFunction hook;
    return hook;
}

int BoxHeight(QMessageBox& box)
{
    box.layout()->activate();
    return box.layout()->totalMinimumSize().height();
}

// The height a box may take on owner's screen: the screen's work area less the window
// frame, measured on owner when it is shown (the window manager decorates the box alike).
int AvailableHeight(const QWidget* owner, const QMessageBox& box)
{
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    int frame = 0;
    if (owner && owner->isVisible())
        frame = owner->window()->frameGeometry().height() - owner->window()->geometry().height();
    if (frame <= 0)
        frame = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box) +
                2 * box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
    return screen->availableGeometry().height() - frame;
}

} // namespace

void SetMessageBoxHook(MessageBoxFunction hook)
{
    Hook() = std::move(hook);
}

void FitMessageBoxToHeight(QMessageBox& box, int maxHeight)
{
    auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!text || maxHeight <= 0)
        return;
    QFont font = text->font();
    const bool inPoints = font.pointSizeF() > 0;
    qreal size = inPoints ? font.pointSizeF() : font.pixelSize();
    constexpr qreal kSmallest = 1;
    while (BoxHeight(box) > maxHeight && size > kSmallest) {
        size = std::max(kSmallest, size * 0.9);
        if (inPoints)
            font.setPointSizeF(size);
        else
            font.setPixelSize(static_cast<int>(size));
        text->setFont(font);
    }
}

void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, QMessageBox::Icon icon)
{
    if (const MessageBoxFunction& hook = Hook()) {
        hook(owner, text, caption, icon);
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    FitMessageBoxToHeight(box, AvailableHeight(owner, box));
    box.exec();
}
