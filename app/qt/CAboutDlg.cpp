#include "app/qt/CAboutDlg.h"

#include "app/qt/app_icon.h"
#include "app/qt/dialog_units.h"
#include "app/resource_ids.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Template 100, in dialog units.
constexpr QRect kClient{0, 0, 235, 55};
constexpr QRect kIconRect{11, 17, 20, 20};
constexpr QRect kVersionRect{40, 10, 119, 8};
constexpr QRect kOkRect{178, 7, 50, 14};
constexpr int kIconSize = 32; // a static icon control takes the size of its icon

} // namespace

CAboutDlg::CAboutDlg(QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("A propos de Lexigril"));
    const QIcon icon = LoadAppIcon();
    setWindowIcon(icon);

    // Template order, which is also the Tab order: only "OK" takes the focus.
    m_icon = new QLabel(this);
    SetControlId(m_icon, ids::IDC_STATIC, "aboutIcon");
    m_icon->setPixmap(icon.pixmap(kIconSize, kIconSize));

    m_version = new QLabel(QStringLiteral("Lexigril version 1.1"), this);
    SetControlId(m_version, ids::IDC_STATIC, "aboutVersion");
    m_version->setTextFormat(Qt::PlainText);
    m_version->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    SetControlId(m_ok, ids::IDOK);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { done(ids::IDOK); });
    m_ok->setFocus();

    LayoutControls();
}

CAboutDlg::~CAboutDlg() = default;

int CAboutDlg::DoModal()
{
    return exec();
}

void CAboutDlg::reject()
{
    done(ids::IDCANCEL);
}

void CAboutDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        LayoutControls();
    QDialog::changeEvent(event);
}

void CAboutDlg::LayoutControls()
{
    const DialogBaseUnits units = BaseUnitsOf(font());
    setFixedSize(MapDialogRect(units, kClient).size());
    m_icon->setGeometry(QRect(MapDialogRect(units, kIconRect).topLeft(), QSize(kIconSize, kIconSize)));
    m_version->setGeometry(MapDialogRect(units, kVersionRect));
    m_ok->setGeometry(MapDialogRect(units, kOkRect));
}
