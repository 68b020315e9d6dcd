#include "app/qt/RazerizoDar.h"

#include "app/qt/CAboutDlg.h"
#include "app/web_site.h"
#include "app/qt/answers_pane.h"
#include "app/qt/app_icon.h"
#include "app/qt/dialog_units.h"
#include "app/qt/message_box.h"
#include "app/qt/pattern_text.h"
#include "app/resource_ids.h"
#include "app/qt/single_line.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QListView>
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
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Template 102, in dialog units, and below it rows of our own for the check boxes. The
// client area encloses the controls with the template's 7-unit margin.
constexpr QRect kClient{0, 0, 277 + 7, 109 + 7};
constexpr QRect kQuitRect{227, 45, 50, 14};
constexpr QRect kWebSiteRect{97, 63, 156, 22};
constexpr QRect kPatternHelpRect{7, 25, 175, 43};
constexpr QRect kPromptRect{7, 7, 138, 13};
constexpr QRect kPatternRect{151, 7, 126, 12};
constexpr QRect kSearchRect{227, 25, 50, 14};
constexpr QRect kGridRect{7, 87, 175, 10};
constexpr QRect kAllAnswersRect{7, 99, 175, 10};
// With the answers shown: their pane under the boxes, which takes whatever height the
// dialog gains when it is made taller.
constexpr QPoint kAnswersOrigin{7, 113};
constexpr QRect kClientWithAnswers{0, 0, 277 + 7, kAnswersOrigin.y() + AnswersPane::kLeastUnits.height() + 7};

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

// The web-site text as assistive technologies see it: a link, named after the address,
// whose one action opens it, as a click does.
class WebLinkAccessible : public QAccessibleWidget {
public:
    explicit WebLinkAccessible(QWidget* label)
        : QAccessibleWidget(label, QAccessible::Link)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("visitez ") + QString::fromLatin1(lexigril::settings::kWebSite);
        if (t == QAccessible::Description)
            return QString::fromUtf8("Ouvre le site dans le navigateur");
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            if (auto* dialog = qobject_cast<RazerizoDar*>(widget()->window()))
                dialog->OnWebLink();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

constexpr char kWebLinkProperty[] = "webLink";

QAccessibleInterface* WebLinkFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property(kWebLinkProperty).toBool())
        return new WebLinkAccessible(widget);
    return nullptr;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int id, const char* name, bool webLink = false)
{
    auto* label = new QLabel;
    label->setProperty(kWebLinkProperty, webLink);
    label->setParent(parent);
    label->setText(text);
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

// What a search that ran out of memory says.
SearchReport OutOfMemoryReport()
{
    return {std::string(report_text::kOutOfMemory), std::string(report_text::kCaption), SearchReport::Style::Error, 0};
}

} // namespace

RazerizoDar::RazerizoDar(QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_hIcon(LoadAppIcon())
    , m_composeReport([](std::string_view pattern, MatchMode mode) { return ComposeSearchReport(pattern, mode); })
    , m_findMatches([this](std::string_view pattern, MatchMode mode) {
        return MatchList::FindRanked(pattern, mode, m_answers->Ranking());
    })
{
    setWindowTitle(QStringLiteral("Lexigril"));

    // Controls in template order, which is also the Tab order of the three that take
    // the focus: "Quitter", the pattern field, "Rechercher"; our check box comes last.
    m_quit = new QPushButton(QStringLiteral("Quitter"), this);
    SetControlId(m_quit, ids::IDOK);
    m_quit->setAutoDefault(true);
    connect(m_quit, &QPushButton::clicked, this, &RazerizoDar::OnOK);

    // Marked as a link before it is made, so that its accessible form is the link's from
    // the start.
    static const bool linkFactoryInstalled = (QAccessible::installFactory(WebLinkFactory), true);
    (void)linkFactoryInstalled;
    m_webSite = MakeLabel(this, WebSiteText(), ids::IDC_WEBSITE, "", true);
    m_webSite->installEventFilter(this);
    m_webSite->setCursor(Qt::PointingHandCursor);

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

    m_allAnswers = new QCheckBox(QString::fromUtf8("Afficher &toutes les réponses"), this);
    SetControlId(m_allAnswers, ids::IDC_ALL_ANSWERS);
    m_allAnswers->installEventFilter(this);
    connect(m_allAnswers, &QCheckBox::toggled, this, &RazerizoDar::OnAllAnswers);

    m_answers = new AnswersPane(this);
    m_answers->List()->installEventFilter(this);
    m_answers->hide();

    // Searches while the answers are shown wait for the event loop to come round, so that
    // keys typed in a burst make one search, of the last pattern.
    m_refresh = new QTimer(this);
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(0);
    connect(m_refresh, &QTimer::timeout, this, &RazerizoDar::RefreshAnswers);
    const auto scheduleRefresh = [this] {
        if (m_allAnswers->isChecked())
            m_refresh->start();
    };
    connect(m_patternEdit, &QLineEdit::textChanged, this, scheduleRefresh);
    connect(m_gridMode, &QCheckBox::toggled, this, scheduleRefresh);
    connect(m_answers, &AnswersPane::definitionChanged, this, scheduleRefresh);

    setTabOrder(m_quit, m_patternEdit);
    setTabOrder(m_patternEdit, m_search);
    setTabOrder(m_search, m_gridMode);
    setTabOrder(m_gridMode, m_allAnswers);
    setTabOrder(m_allAnswers, m_answers->DefinitionField());
    setTabOrder(m_answers->DefinitionField(), m_answers->List());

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

void RazerizoDar::SetMatchFinder(MatchFinder finder)
{
    m_findMatches = std::move(finder);
}

MatchMode RazerizoDar::CurrentMode() const
{
    return m_gridMode->isChecked() ? MatchMode::Grid : MatchMode::Exact;
}

void RazerizoDar::OnSearch()
{
    if (m_allAnswers->isChecked()) {
        // With the answers shown, the list is the answer: no box.
        RefreshAnswers();
    } else {
        DoDataExchange(true);
        const MatchMode mode = CurrentMode();
        const std::string pattern = PatternFromField(m_pattern, mode);

        SearchReport report;
        try {
            report = m_composeReport(pattern, mode);
        } catch (const std::bad_alloc&) {
            report = OutOfMemoryReport();
        } catch (const std::length_error&) {
            report = OutOfMemoryReport();
        }
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        if (report.style == SearchReport::Style::Information)
            icon = QMessageBox::Information;
        else if (report.style == SearchReport::Style::Error)
            icon = QMessageBox::Critical;
        ShowMessageBox(this, FromReportText(report.text), FromReportText(report.caption), icon);
    }

    // The next pattern replaces this one as it is typed; Enter in the clue field leaves the
    // clue there, selected, as the next clue replaces it.
    QLineEdit* typed = m_answers->DefinitionField()->hasFocus() ? m_answers->DefinitionField() : m_patternEdit;
    typed->setFocus(Qt::OtherFocusReason);
    typed->selectAll();
}

void RazerizoDar::OnAllAnswers(bool shown)
{
    m_refresh->stop();
    if (!shown) {
        // The focus in the pane would go on to the next control of the Tab order, which
        // comes round to "Quitter" and makes it the default button: the next Enter would
        // close the dialog. It goes back to the pattern field, and "Rechercher" stays the
        // default button.
        if (m_answers->isAncestorOf(focusWidget()))
            m_patternEdit->setFocus(Qt::OtherFocusReason);
        m_answers->Clear(); // the indices go with the list
    }
    m_answers->setVisible(shown);
    LayoutControls();
    if (shown) {
        // Grown downwards; lifted back into the screen's work area when it reaches past it.
        if (const QScreen* screen = this->screen(); screen && isVisible()) {
            const QRect available = screen->availableGeometry();
            const int past = frameGeometry().bottom() - available.bottom();
            if (past > 0)
                move(x(), std::max(available.top(), y() - past));
        }
        RefreshAnswers();
    }
}

void RazerizoDar::RefreshAnswers()
{
    m_refresh->stop();
    if (!m_allAnswers->isChecked())
        return;
    // No exception leaves a slot of the event loop: memory that runs out in the search is
    // said on the count line, and the dialog goes on.
    try {
        DoDataExchange(true);
        const MatchMode mode = CurrentMode();
        MatchList matches = m_findMatches(PatternFromField(m_pattern, mode), mode);
        if (mode == MatchMode::Exact)
            matches.CountGridReading(PatternFromField(m_pattern, MatchMode::Grid));
        m_answers->SetMatches(std::move(matches));
    } catch (const std::bad_alloc&) {
        m_answers->ShowOutOfMemory();
    } catch (const std::length_error&) {
        m_answers->ShowOutOfMemory();
    }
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
    if (m_answers && watched == m_answers->List() && event->type() == QEvent::ContextMenu) {
        // The list's "Copier", then the window's items.
        QMenu menu(this);
        m_answers->FillContextMenu(menu);
        ShowContextMenu(menu, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if ((watched == m_gridMode || watched == m_allAnswers) && event->type() == QEvent::Shortcut) {
        // Alt+I and Alt+T toggle their box but leave the focus where it is, most often in
        // the field, so that the pattern can be typed on and searched with Enter.
        static_cast<QCheckBox*>(watched)->click();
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
    if (m_allAnswers->isChecked()) {
        // Taller as the user likes, never narrower or wider.
        const QSize least = MapDialogRect(units, kClientWithAnswers).size();
        setMinimumSize(least);
        setMaximumSize(least.width(), QWIDGETSIZE_MAX);
        resize(least);
    } else {
        setFixedSize(MapDialogRect(units, kClient).size());
    }
    m_quit->setGeometry(MapDialogRect(units, kQuitRect));
    PlaceLabel(m_webSite, MapDialogRect(units, kWebSiteRect));
    PlaceLabel(m_patternHelp, MapDialogRect(units, kPatternHelpRect));
    PlaceLabel(m_prompt, MapDialogRect(units, kPromptRect));
    m_patternEdit->setGeometry(MapDialogRect(units, kPatternRect));
    m_search->setGeometry(MapDialogRect(units, kSearchRect));
    m_gridMode->setGeometry(MapDialogRect(units, kGridRect));
    m_allAnswers->setGeometry(MapDialogRect(units, kAllAnswersRect));
    PlaceAnswers();
}

void RazerizoDar::PlaceAnswers()
{
    m_answers->Place(kAnswersOrigin, height() - MapDialogRect(BaseUnitsOf(font()), kClientWithAnswers).height());
}

void RazerizoDar::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_allAnswers && m_allAnswers->isChecked())
        PlaceAnswers();
}
