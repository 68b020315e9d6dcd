#include "app/qt/RazerizoDar.h"

#include "app/qt/CAboutDlg.h"
#include "app/web_site.h"
#include "app/qt/app_icon.h"
#include "app/qt/dialog_units.h"
#include "app/qt/message_box.h"
#include "app/qt/pattern_text.h"
#include "platform/codepage.h"
#include "app/resource_ids.h"
#include "app/qt/single_line.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <string>

namespace {

// Template 102, in dialog units, and below it a row of our own for the grid check box.
// The client area encloses the controls with the template's 7-unit margin.
constexpr QRect kClient{0, 0, 277 + 7, 97 + 7};
constexpr QRect kQuitRect{227, 45, 50, 14};
constexpr QRect kWebSiteRect{97, 63, 156, 22};
constexpr QRect kPatternHelpRect{7, 25, 175, 43};
constexpr QRect kPromptRect{7, 7, 138, 13};
constexpr QRect kPatternRect{151, 7, 126, 12};
constexpr QRect kSearchRect{227, 25, 50, 14};
constexpr QRect kGridRect{7, 87, 175, 10};

// The action property that carries a window command id.
constexpr char kSysCommand[] = "sysCommand";

// String 101: the About item of the window menu.
constexpr char kAboutItem[] = "&A propos de Lexigril...";

// "50 mots" is the label's own text and stays so; the search lists up to 30 words
// (kListingThreshold).
QString PatternHelpText()
{
    return QString::fromUtf8("Motifs possibles:\n"
                             "mot exact: maison\n"
                             "mot à trous (#=1 trou):  ma#s#n\n"
                             "mot partiel (*: 1 ou plusieurs caractères): mais*\n"
                             "Attention: limité à 50 mots ");
}

QString WebSiteText()
{
    return QStringLiteral("      \n           visitez ") + QString::fromLatin1(lexigril::settings::kWebSite);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int id, const char* name)
{
    auto* label = new QLabel(text, parent);
    SetControlId(label, id, name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// A label keeps its place and width, and grows downwards when the font wraps its text
// onto more lines than the template planned for: it never cuts its own text off.
void PlaceLabel(QLabel* label, QRect rect)
{
    rect.setHeight(std::max(rect.height(), label->heightForWidth(rect.width())));
    label->setGeometry(rect);
}

// Report texts are Windows-1252 bytes.
QString FromReportText(const std::string& bytes)
{
    return QString::fromStdString(platform::FromWindows1252(bytes, "UTF-8"));
}

} // namespace

RazerizoDar::RazerizoDar(QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_hIcon(LoadAppIcon())
    , m_composeReport([](std::string_view pattern, MatchMode mode) { return ComposeSearchReport(pattern, mode); })
{
    setWindowTitle(QStringLiteral("Lexigril"));

    // Controls in template order, which is also the Tab order of the three that take
    // the focus: "Quitter", the pattern field, "Rechercher"; our check box comes last.
    m_quit = new QPushButton(QStringLiteral("Quitter"), this);
    SetControlId(m_quit, ids::IDOK);
    m_quit->setAutoDefault(true);
    connect(m_quit, &QPushButton::clicked, this, &RazerizoDar::OnOK);

    m_webSite = MakeLabel(this, WebSiteText(), ids::IDC_WEBSITE, "");
    m_webSite->installEventFilter(this);

    m_patternHelp = MakeLabel(this, PatternHelpText(), ids::IDC_STATIC, "patternHelp");
    m_prompt = MakeLabel(this, QStringLiteral("Saisissez ici le motif que vous recherchez : "), ids::IDC_STATIC,
                         "patternPrompt");

    m_patternEdit = new QLineEdit(this);
    SetControlId(m_patternEdit, ids::IDC_PATTERN);
    m_patternEdit->setValidator(new SingleLineValidator(m_patternEdit));
    m_patternEdit->installEventFilter(this);
    m_prompt->setBuddy(m_patternEdit); // the field's accessible name

    m_search = new QPushButton(QStringLiteral("Rechercher"), this);
    SetControlId(m_search, ids::IDC_SEARCH);
    m_search->setDefault(true);
    connect(m_search, &QPushButton::clicked, this, &RazerizoDar::OnSearch);

    m_gridMode = new QCheckBox(QStringLiteral("&Ignorer accents et tirets"), this);
    SetControlId(m_gridMode, ids::IDC_GRID);
    m_gridMode->installEventFilter(this);

    setTabOrder(m_quit, m_patternEdit);
    setTabOrder(m_patternEdit, m_search);
    setTabOrder(m_search, m_gridMode);

    LayoutControls();
    OnInitDialog();
}

RazerizoDar::~RazerizoDar() = default;

void RazerizoDar::OnInitDialog()
{
    DoDataExchange(false);
    setWindowIcon(m_hIcon);
    // Otherwise the first tab stop, "Quitter", would take the focus and with it Enter.
    m_patternEdit->setFocus(Qt::OtherFocusReason);
}

void RazerizoDar::DoDataExchange(bool saveAndValidate)
{
    if (saveAndValidate)
        m_pattern = m_patternEdit->text();
    else
        m_patternEdit->setText(m_pattern);
}

int RazerizoDar::DoModal()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect placed(QPoint(), size());
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
    return exec();
}

void RazerizoDar::SetReportComposer(ReportComposer composer)
{
    m_composeReport = std::move(composer);
}

void RazerizoDar::OnSearch()
{
    DoDataExchange(true);
    const MatchMode mode = m_gridMode->isChecked() ? MatchMode::Grid : MatchMode::Exact;

    const std::string pattern = PatternFromField(m_pattern, mode);

    const SearchReport report = m_composeReport(pattern, mode);
    const QMessageBox::Icon icon =
        report.style == SearchReport::Style::Information ? QMessageBox::Information : QMessageBox::NoIcon;
    ShowMessageBox(this, FromReportText(report.text), FromReportText(report.caption), icon);

    // The next pattern replaces this one as it is typed.
    m_patternEdit->setFocus(Qt::OtherFocusReason);
    m_patternEdit->selectAll();
}

void RazerizoDar::OnWebLink()
{
    // Nothing is shown when no handler can open the address.
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(lexigril::settings::kWebSite)));
}

void RazerizoDar::OnOK()
{
    DoDataExchange(true);
    done(ids::IDOK);
}

void RazerizoDar::reject()
{
    done(ids::IDCANCEL);
}

void RazerizoDar::OnSysCommand(unsigned nID)
{
    switch (nID & 0xFFF0) {
    case ids::IDM_ABOUTBOX: {
        CAboutDlg dlgAbout(this);
        dlgAbout.DoModal();
        break;
    }
    case ids::SC_CLOSE:
        close();
        break;
    case ids::SC_MINIMIZE:
        showMinimized();
        break;
    case ids::SC_RESTORE:
        showNormal();
        break;
    default:
        break;
    }
}

void RazerizoDar::FillContextMenu(QMenu& menu) const
{
    auto addCommand = [&menu](const QString& text, unsigned id) {
        QAction* action = menu.addAction(text);
        action->setProperty(kSysCommand, id);
    };
    if (!menu.isEmpty())
        menu.addSeparator();
    addCommand(QString::fromUtf8("Réduire"), ids::SC_MINIMIZE);
    addCommand(QStringLiteral("Fermer\tAlt+F4"), ids::SC_CLOSE);
    menu.addSeparator();
    addCommand(QString::fromLatin1(kAboutItem), ids::IDM_ABOUTBOX);
}

void RazerizoDar::ShowContextMenu(QMenu& menu, const QPoint& globalPos)
{
    menu.setObjectName(QStringLiteral("contextMenu"));
    FillContextMenu(menu);
    const QAction* chosen = menu.exec(globalPos);
    if (chosen && chosen->property(kSysCommand).isValid())
        OnSysCommand(chosen->property(kSysCommand).toUInt());
}

void RazerizoDar::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    ShowContextMenu(menu, event->globalPos());
}

bool RazerizoDar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_patternEdit && event->type() == QEvent::ContextMenu) {
        // The field keeps its editing items; the window's items follow them.
        const std::unique_ptr<QMenu> menu(m_patternEdit->createStandardContextMenu());
        ShowContextMenu(*menu, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (watched == m_gridMode && event->type() == QEvent::Shortcut) {
        // Alt+I toggles the box but leaves the focus where it is, most often in the field,
        // so that the pattern can be typed on and searched with Enter.
        m_gridMode->click();
        return true;
    }
    if (watched == m_webSite && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_webSite->rect().contains(mouse->position().toPoint())) {
            OnWebLink();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RazerizoDar::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        Q_EMIT helpRequested();
        return;
    }
    if (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
        // Shift+F10 opens the context menu of the focused control, as the Menu key does.
        QWidget* target = focusWidget() ? focusWidget() : this;
        const QPoint pos = target->rect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, pos, target->mapToGlobal(pos));
        QCoreApplication::sendEvent(target, &menuEvent);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool RazerizoDar::event(QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        QTimer::singleShot(0, this, &RazerizoDar::PrepareMessageBox);
    }
    return QDialog::event(event);
}

// The first message box of the process would wait for Qt's one-time set-up of a second
// window (its native window, style and button icons). Done once the dialog is painted,
// with a box that is never shown, it no longer delays the answer to the first search.
void RazerizoDar::PrepareMessageBox()
{
    QMessageBox box(QMessageBox::Information, QString(), QString(), QMessageBox::Ok, this);
    box.ensurePolished();
    box.adjustSize();
    box.winId();
}

void RazerizoDar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        LayoutControls();
    QDialog::changeEvent(event);
}

void RazerizoDar::LayoutControls()
{
    const DialogBaseUnits units = BaseUnitsOf(font());
    setFixedSize(MapDialogRect(units, kClient).size());
    m_quit->setGeometry(MapDialogRect(units, kQuitRect));
    PlaceLabel(m_webSite, MapDialogRect(units, kWebSiteRect));
    PlaceLabel(m_patternHelp, MapDialogRect(units, kPatternHelpRect));
    PlaceLabel(m_prompt, MapDialogRect(units, kPromptRect));
    m_patternEdit->setGeometry(MapDialogRect(units, kPatternRect));
    m_search->setGeometry(MapDialogRect(units, kSearchRect));
    m_gridMode->setGeometry(MapDialogRect(units, kGridRect));
}
