#include "app/qt/help_window.h"

#include "app/help_text.h"
#include "app/qt/app_icon.h"

#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr QSize kHelpSize{360, 440};
constexpr int kGap = 8;

} // namespace

HelpWindow::HelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("helpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Aide de Lexigril"));
    setWindowIcon(LoadAppIcon());

    auto* text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("helpText"));
    text->setOpenLinks(false);
    text->setHtml(Contents());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
    resize(kHelpSize);

    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
}

HelpWindow::~HelpWindow() = default;

QString HelpWindow::Contents()
{
    return QString::fromStdString(HelpHtml(HelpFor::Qt));
}

QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& available, int gap)
{
    const int roomRight = available.right() - owner.right() - gap;
    const int roomLeft = owner.left() - available.left() - gap;
    int x;
    if (roomRight >= size.width())
        x = owner.right() + 1 + gap;
    else if (roomLeft >= size.width())
        x = owner.left() - gap - size.width();
    else if (roomRight >= roomLeft)
        x = available.right() + 1 - size.width();
    else
        x = available.left();
    int y = owner.top();
    // Inside the work area; a window larger than it keeps its top-left corner in it.
    x = std::max(available.left(), std::min(x, available.right() + 1 - size.width()));
    y = std::max(available.top(), std::min(y, available.bottom() + 1 - size.height()));
    return {x, y};
}

bool OpenHelpWindow(QWidget* owner)
{
    HelpWindow* window = owner ? owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) {
        window = new HelpWindow(owner);
        if (owner && owner->isVisible()) {
            const QWidget* ownerWindow = owner->window();
            const QRect ownerFrame = ownerWindow->frameGeometry();
            // The new window's frame is not known before it is shown; the owner's is alike.
            const QSize frame = window->size() + (ownerFrame.size() - ownerWindow->geometry().size());
            window->move(PlaceBeside(ownerFrame, frame, ownerWindow->screen()->availableGeometry(), kGap));
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window->isVisible();
}

QString HelpFailedMessage()
{
    return QString::fromUtf8("Le démarrage de l'aide a échoué.");
}
