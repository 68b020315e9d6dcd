/*
 * Drives the main dialog with keys, clicks, pasted text and context-menu events, and checks what
 * reaches the search and what comes back in message boxes. Before each test a new dialog gets a
 * composer that records its arguments and a hook that collects the boxes, so a search can run
 * without a modal loop and be checked afterwards. Tests of the real search or the real box put
 * that part back. Where a modal window does open, the wait for it must be armed first, because the
 * call that opens it returns only once it has closed.
 */
#include "app/qt/CAboutDlg.h"
#include "app/qt/RazerizoDar.h"
#include "app/web_site.h"
#include "app/qt/dialog_units.h"
#include "gui_test_util.h"
#include "app/qt/message_box.h"
#include "app/resource_ids.h"
#include "wordlist/word_list.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using guitest::Bytes;
using guitest::WhenShown;

namespace {

// What one message box showed, copied out so that it can be compared after the box is gone. The
// owner is a borrowed pointer, used for comparison.
struct ShownBox {
    QWidget* owner;
    QString text;
    QString caption;
    QMessageBox::Icon icon;
};

// Receives the addresses that QDesktopServices would open.
class UrlReceiver : public QObject {
    Q_OBJECT
public:
    // In order of arrival. Comparing the whole list with a single address also shows that nothing
    // was opened twice.
    QList<QUrl> urls;
public Q_SLOTS:
    // This must remain a slot taking a QUrl: setUrlHandler is given the name "openUrl" as a string
    // and finds the method through the meta-object at run time.
    void openUrl(const QUrl& url) { urls.append(url); }
};

} // namespace

// QtTest runs the private slots as tests, with init before and cleanup after each one, and around
// each data row too. No row therefore sees the dialog or the records of the row before it.
class MainDialogTest : public QObject {
    Q_OBJECT

    // A dialog whose searches and boxes are recorded instead of run and shown.
    std::unique_ptr<RazerizoDar> m_dlg;
    // Filled by the recording composer, with the mode of the same search at the same index in
    // m_modes. The strings are copies, as the string_view need not outlive the call.
    std::vector<std::string> m_patterns;
    std::vector<MatchMode> m_modes;
    // In the order shown since init, so index 0 is the test's first box unless the test clears the
    // list itself.
    std::vector<ShownBox> m_boxes;

    // Controls carry their control id, in decimal, as object name. The lookup goes by name and
    // type and gives null if either differs. It reads m_dlg on each call, so it also works after a
    // test replaces the dialog.
    QLineEdit* field() const { return m_dlg->findChild<QLineEdit*>("1000"); }
    QPushButton* button(int id) const { return m_dlg->findChild<QPushButton*>(QString::number(id)); }
    QCheckBox* gridBox() const { return m_dlg->findChild<QCheckBox*>("1003"); }
    // Replaces the recorder alone: boxes still go to the hook, while m_patterns and m_modes
    // receive nothing more.
    void useRealSearch()
    {
        m_dlg->SetReportComposer([](std::string_view p, MatchMode mode) { return ComposeSearchReport(p, mode); });
    }

private Q_SLOTS:
    void init()
    {
        // One suite object serves all the tests, so the records of the last one are still here.
        m_patterns.clear();
        m_modes.clear();
        m_boxes.clear();
        m_dlg = std::make_unique<RazerizoDar>();
        m_dlg->SetReportComposer([this](std::string_view pattern, MatchMode mode) {
            m_patterns.emplace_back(pattern);
            m_modes.push_back(mode);
            // The text is in Windows-1252, where 0xE9 is é; the dialog has to decode it before it
            // shows the box.
            return SearchReport{"r\xE9sultat\n", "Zelo - recherche", SearchReport::Style::Plain, 1};
        });
        SetMessageBoxHook([this](QWidget* owner, const QString& text, const QString& caption,
                                 QMessageBox::Icon icon) { m_boxes.push_back({owner, text, caption, icon}); });
        m_dlg->show();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // tests that read the focus need this wait.
        QVERIFY(QTest::qWaitForWindowActive(m_dlg.get(), guitest::kGiveUpMs));
    }
    void cleanup()
    {
        // The waiting timers belong to the application and not to the dialog, and their actions
        // refer to local variables of the test that has just ended. They must go before another
        // event loop runs.
        guitest::StopWaiting();
        m_dlg.reset();
        // The hook captures this suite, so it must not stay installed once the suite is gone.
        SetMessageBoxHook({});
    }

    void focusStartsInTheField()
    {
        QCOMPARE(QApplication::focusWidget(), field());
        // The default button is the one a QDialog clicks when Enter is pressed in a field.
        QVERIFY(button(ids::IDC_SEARCH)->isDefault());
    }

    // One Enter must give one search and one box, even though both the field and the default
    // button could react to the key. The text stays in the field, so the click that follows
    // searches for the same pattern.
    void enterInTheFieldSearchesOnceAndStaysOpen()
    {
        QTest::keyClicks(field(), "ma#s#n");
        QTest::keyClick(field(), Qt::Key_Return);
        QCOMPARE(m_patterns, std::vector<std::string>{"ma#s#n"});
        QCOMPARE(m_boxes.size(), std::size_t{1});
        QCOMPARE(m_boxes[0].owner, m_dlg.get());
        QCOMPARE(m_boxes[0].text, QString::fromUtf8("résultat\n"));
        QVERIFY(m_dlg->isVisible());
        QCOMPARE(field()->text(), QStringLiteral("ma#s#n"));

        QTest::mouseClick(button(ids::IDC_SEARCH), Qt::LeftButton);
        QCOMPARE(m_patterns.size(), std::size_t{2});
        QCOMPARE(m_dlg->Pattern(), QStringLiteral("ma#s#n"));
    }

    // The field's text reaches the search as Windows-1252 bytes, whole and untrimmed.
    void patternBecomesWindows1252_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << "maison" << QByteArray("maison");
        QTest::newRow("blanks kept") << "  ma is " << QByteArray("  ma is ");
        QTest::newRow("accents") << QString::fromUtf8("élève") << QByteArray("\xE9l\xE8ve");
        // In Windows-1252 € is 0x80 and œ is 0x9C. Latin-1 has neither, so a conversion to Latin-1
        // would fail this row.
        QTest::newRow("euro and oe") << QString::fromUtf8("€œ") << QByteArray("\x80\x9C");
        // Each character without a form becomes one '?', so the others keep their places.
        QTest::newRow("no Windows-1252 form") << QString::fromUtf8("maŝon漢") << QByteArray("ma?on?");
        // An empty field is still searched: the test expects one recorded pattern, of length zero.
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("long") << QString(5000, QLatin1Char('a')) << QByteArray(5000, 'a');
        // The pattern ends at the first NUL, as a C string does: five characters go in and two
        // bytes come out.
        QTest::newRow("ends at NUL") << QStringLiteral("ab") + QChar(0) + QStringLiteral("cd") << QByteArray("ab");
    }
    void patternBecomesWindows1252()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, bytes);
        // Set directly instead of typed, so that control characters and the 5000-character row
        // arrive exactly as given.
        field()->setText(typed);
        // Key_Enter is the keypad's key, a different code from the Key_Return used elsewhere; both
        // must start the search.
        QTest::keyClick(field(), Qt::Key_Enter);
        QCOMPARE(m_patterns.size(), std::size_t{1});
        QCOMPARE(Bytes(m_patterns[0]), bytes);
    }

    // The three reports of the real search over the built-in word list.
    void reportsAreRoutedWithCaptionAndIcon_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        // Listings have a shorter caption and no icon; the no-match and too-many boxes have the
        // longer caption and the information icon.
        QTest::newRow("listing") << "maison" << "maison\n" << "Zelo - recherche" << int(QMessageBox::NoIcon);
        QTest::newRow("listing, accents") << QString::fromUtf8("élan") << QString::fromUtf8("élan\n")
                                          << "Zelo - recherche" << int(QMessageBox::NoIcon);
        QTest::newRow("no match") << "zzqqzz" << QString::fromUtf8("Désolé, pas de mot correspondant")
                                  << "Zelo - recherche de mots" << int(QMessageBox::Information);
        // Characters without a Windows-1252 form become '?', which no word holds.
        QTest::newRow("emoji") << QString::fromUtf8("ma\U0001F600son") << QString::fromUtf8("Désolé, pas de mot correspondant")
                               << "Zelo - recherche de mots" << int(QMessageBox::Information);
        QTest::newRow("CJK") << QString::fromUtf8("漢字") << QString::fromUtf8("Désolé, pas de mot correspondant")
                             << "Zelo - recherche de mots" << int(QMessageBox::Information);
        // 32767 is the default maximum length of a QLineEdit, so this is the longest pattern the
        // field takes unless that limit is changed.
        QTest::newRow("32,767 characters") << QString(32767, QLatin1Char('a'))
                                           << QString::fromUtf8("Désolé, pas de mot correspondant")
                                           << "Zelo - recherche de mots" << int(QMessageBox::Information);
        // A lone '*' stands for one or more characters, so it matches more words than a listing
        // may hold.
        QTest::newRow("too many") << "*"
                                  << QString::fromUtf8("Désolé, il y a trop de réponses\nPrécisez votre recherche.")
                                  << "Zelo - recherche de mots" << int(QMessageBox::Information);
    }
    void reportsAreRoutedWithCaptionAndIcon()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        useRealSearch();
        field()->setText(pattern);
        QTest::keyClick(field(), Qt::Key_Return);
        QCOMPARE(m_boxes.size(), std::size_t{1});
        QCOMPARE(m_boxes[0].text, text);
        QCOMPARE(m_boxes[0].caption, caption);
        QCOMPARE(int(m_boxes[0].icon), icon);
    }

    // One test with the real message box: modal, owned by the dialog, closed with OK.
    void realMessageBoxShowsTheReport()
    {
        useRealSearch();
        // An empty hook brings the real box back, so m_boxes stays empty here and the values are
        // read from the widget.
        SetMessageBoxHook({});
        ShownBox seen{};
        bool dialogBlocked = false;
        auto found = std::make_shared<bool>(false);
        // Armed before the key press, which blocks in the box's own loop until this action clicks
        // OK. The dialog is passed as the exception so that a wait that gives up does not close
        // it.
        WhenShown<QMessageBox>(
            [&](QMessageBox* box) {
                // Values are carried out and checked after the loop. A failed QCOMPARE in here
                // would return from the lambda alone, before the click, and leave the box open
                // with the test still blocked.
                seen = {box->parentWidget(), box->text(), box->windowTitle(), box->icon()};
                dialogBlocked = QApplication::activeModalWidget() == box && box->isModal();
                box->button(QMessageBox::Ok)->click();
            },
            m_dlg.get(), found);
        QTest::keyClicks(field(), "maison");
        QTest::keyClick(field(), Qt::Key_Return);
        // Checked first, since the values below are blank if the box never came.
        QVERIFY(*found);
        QCOMPARE(seen.owner, m_dlg.get());
        QCOMPARE(seen.text, QStringLiteral("maison\n"));
        QCOMPARE(seen.caption, QStringLiteral("Zelo - recherche"));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QVERIFY(dialogBlocked);
        QVERIFY(m_dlg->isVisible());
        QCOMPARE(field()->text(), QStringLiteral("maison"));
    }

    void tabCyclesThroughTheDeclaredOrder()
    {
        // The field stands at both ends, so the loops also check the wrap from the last control to
        // the first and back.
        QWidget* const order[] = {field(), button(ids::IDC_SEARCH), gridBox(),
                                  m_dlg->findChild<QCheckBox*>("1004"), button(ids::IDOK), field()};
        for (std::size_t i = 1; i < std::size(order); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        // Runs the same list backwards: the first Shift+Tab, from the field, must land on
        // "Quitter". Stopping at i = 1 keeps i - 1 from wrapping below zero.
        for (std::size_t i = std::size(order) - 1; i > 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), order[i - 1]);
        }
        // The web-site label takes no focus, which is why it is missing from the order above.
        QCOMPARE(m_dlg->findChild<QLabel*>("1001")->focusPolicy(), Qt::NoFocus);
    }

    // "Rechercher" is the default button, yet Enter on the focused "Quitter" must press "Quitter":
    // the dialog ends and no search is recorded. The pattern can still be read after the dialog
    // has closed.
    void enterOnQuitterEndsWithIdOk()
    {
        QTest::keyClicks(field(), "maison");
        QTest::keyClick(field(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), button(ids::IDOK));
        QTest::keyClick(button(ids::IDOK), Qt::Key_Return);
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(m_dlg->result(), ids::IDOK);
        QVERIFY(m_patterns.empty());
        QCOMPARE(m_dlg->Pattern(), QStringLiteral("maison"));
    }

    void escapeAndCloseBoxEndWithIdCancelAndNoSearch()
    {
        QTest::keyClicks(field(), "maison");
        QTest::keyClick(field(), Qt::Key_Escape);
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(m_dlg->result(), ids::IDCANCEL);

        // Closing only hides the dialog, since m_dlg still owns it, so the same one is shown again
        // for the second way out.
        m_dlg->show();
        // Wipes the result left by Escape, so that the check after close() cannot pass on the old
        // value.
        m_dlg->setResult(0);
        QVERIFY(m_dlg->close());
        QCOMPARE(m_dlg->result(), ids::IDCANCEL);
        QVERIFY(m_patterns.empty());
        QVERIFY(m_boxes.empty());
    }

    // Texts, ids and places of template 102, in the dialog font's units.
    void layoutFollowsTheTemplateAndTheFont()
    {
        struct Expected {
            // The object name finds the control. The id would not do, as both static texts share
            // IDC_STATIC; it is checked as a property instead.
            const char* name;
            int id;
            // Left, top, width and height in dialog units, turned into pixels below with the base
            // units of the current font.
            QRect rect;
            QString text;
        };
        const Expected controls[] = {
            {"1", ids::IDOK, {227, 45, 50, 14}, QStringLiteral("Quitter")},
            {"1001", ids::IDC_WEBSITE, {97, 63, 156, 22},
             QStringLiteral("      \n           visitez ") + QLatin1String(lexigril::settings::kWebSite)},
            {"patternHelp", ids::IDC_STATIC, {7, 25, 175, 43},
             QString::fromUtf8("Motifs possibles:\nmot exact: maison\nmot à trous (#=1 trou):  ma#s#n\n"
                               "mot partiel (*: 1 ou plusieurs caractères): mais*\nAttention: limité à 50 mots ")},
            {"patternPrompt", ids::IDC_STATIC, {7, 7, 138, 13},
             QStringLiteral("Saisissez ici le motif que vous recherchez : ")},
            {"1000", ids::IDC_PATTERN, {151, 7, 126, 12}, QString()},
            {"1002", ids::IDC_SEARCH, {227, 25, 50, 14}, QStringLiteral("Rechercher")},
            {"1003", ids::IDC_GRID, {7, 87, 175, 10}, QStringLiteral("&Ignorer accents et tirets")},
            {"1004", ids::IDC_ALL_ANSWERS, {7, 99, 175, 10}, QString::fromUtf8("Afficher &toutes les réponses")},
        };
        QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Lexigril"));
        QVERIFY(!m_dlg->windowIcon().isNull());
        // The second size shows that the layout follows a font change on a dialog already laid
        // out, and not just the font it was built with.
        for (const int pointSize : {9, 16}) {
            QFont font = m_dlg->font();
            font.setPointSize(pointSize);
            m_dlg->setFont(font);
            // Measured from the font the dialog really has after setFont.
            const DialogBaseUnits units = BaseUnitsOf(m_dlg->font());
            // The template's 284 x 92, and a row for each check box.
            QCOMPARE(m_dlg->size(), MapDialogRect(units, {0, 0, 284, 116}).size());
            for (const Expected& c : controls) {
                QWidget* w = m_dlg->findChild<QWidget*>(c.name);
                QVERIFY2(w, c.name);
                QCOMPARE(w->property("controlId").toInt(), c.id);
                // The expected pixels come from the same mapping, so this checks where the
                // controls are put and not the arithmetic, which has its own tests.
                const QRect want = MapDialogRect(units, c.rect);
                const QRect got = w->geometry();
                QCOMPARE(got.topLeft(), want.topLeft());
                QCOMPARE(got.width(), want.width());
                if (auto* label = qobject_cast<QLabel*>(w)) {
                    QCOMPARE(label->text(), c.text);
                    QVERIFY(got.height() >= want.height()); // grows only to show a wrapped line
                } else {
                    QCOMPARE(got.height(), want.height());
                    // The pattern field is neither a label nor a button, so its empty text in the
                    // table is not compared.
                    if (auto* b = qobject_cast<QAbstractButton*>(w))
                        QCOMPARE(b->text(), c.text);
                }
            }
        }
    }

    void fieldIsNamedByItsLabel()
    {
        QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(field());
        QVERIFY(acc);
        // An edit field has no caption of its own to read out, so its accessible name has to come
        // from the prompt beside it. The prompt ends in a blank, hence trimmed().
        QCOMPARE(acc->text(QAccessible::Name).trimmed(), QStringLiteral("Saisissez ici le motif que vous recherchez :"));
    }

    // Right click, then the About item: the box opens over the dialog, and after it closes
    // the field is as it was.
    void contextMenuOpensAboutBox()
    {
        field()->setText(QStringLiteral("ma#s*"));
        QStringList menuItems;
        QString aboutTitle, aboutText;
        auto aboutFound = std::make_shared<bool>(false);
        // Two waits are nested: the menu's action arms the one for the About box before it picks
        // the item, because the menu and then the box each run their own loop inside the sendEvent
        // call below.
        WhenShown<QMenu>([&](QMenu* menu) {
            // Separators have no text worth comparing, so they are noted as "-".
            for (QAction* a : menu->actions())
                menuItems << (a->isSeparator() ? QStringLiteral("-") : a->text());
            WhenShown<CAboutDlg>(
                [&](CAboutDlg* about) {
                    aboutTitle = about->windowTitle();
                    aboutText = about->findChild<QLabel*>("aboutVersion")->text();
                    QTest::keyClick(about, Qt::Key_Escape);
                },
                nullptr, aboutFound);
            // Makes the last item current, so that Return picks it whatever entries stand before
            // it.
            menu->setActiveAction(menu->actions().constLast());
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // The event is built by hand, at a point outside the field, and sent straight to the
        // dialog. The checks after it rely on sendEvent returning only when both menu and box are
        // closed.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 80), m_dlg->mapToGlobal(QPoint(5, 80)));
        QApplication::sendEvent(m_dlg.get(), &click);

        // Guards the next line: with fewer than two items the start index would be negative.
        QVERIFY(menuItems.size() >= 2);
        QCOMPARE(menuItems.mid(menuItems.size() - 2), (QStringList{"-", "&A propos de Lexigril..."}));
        QVERIFY(*aboutFound);
        QCOMPARE(aboutTitle, QStringLiteral("A propos de Lexigril"));
        QCOMPARE(aboutText, QStringLiteral("Lexigril version 1.1"));
        QVERIFY(m_dlg->isVisible());
        QCOMPARE(field()->text(), QStringLiteral("ma#s*"));
        // Return went to the menu and Escape to the box; neither may reach the dialog as a search
        // or a close.
        QVERIFY(m_patterns.empty());
    }

    // Shift+F10 in the field opens one menu: the field's French editing items, then ours.
    // (The Menu key becomes a context-menu event inside Qt's X11 plugin, which the offscreen
    // platform lacks, so it is not driven here.)
    void keyboardContextMenuInTheField()
    {
        int menus = 0;
        QStringList items;
        WhenShown<QMenu>([&](QMenu* menu) {
            ++menus;
            for (QAction* a : menu->actions())
                items << a->text();
            menu->close();
            // Looks for a second menu, which would come if both the field and the dialog answered
            // the key. Normally it finds none and is still looking when the test ends; cleanup
            // then removes it, as it refers to the local counter.
            WhenShown<QMenu>([&](QMenu* again) { ++menus; again->close(); });
        });
        // Sent to the window and not to the field, so that the key takes Qt's usual way from the
        // window to the widget with the focus.
        QTest::keyClick(m_dlg->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
        // Leaves time for a second menu to appear. The wait polls every 5 ms, so it would be seen
        // well within the 200.
        QTest::qWait(200);
        QCOMPARE(menus, 1);
        // The mark of the access key can stand inside the word, so '&' is removed before the
        // search for "Copier".
        QVERIFY2(items.join('|').remove('&').contains(QStringLiteral("Copier")), qPrintable(items.join('|')));
        QCOMPARE(items.constLast(), QStringLiteral("&A propos de Lexigril..."));
    }

    // Window commands: only id & 0xFFF0 counts; the About box opens afresh each time.
    void systemCommandsAreRoutedByTheirHighBits()
    {
        QStringList texts;
        // The second id can differ from the first only in the low four bits, which the mask drops,
        // so both must open the same box.
        for (const unsigned id : {ids::IDM_ABOUTBOX, ids::IDM_ABOUTBOX | 0x000Fu}) {
            // A wait serves one window, so each turn arms its own before the command blocks in the
            // box.
            WhenShown<CAboutDlg>([&](CAboutDlg* about) {
                texts << about->windowTitle() + '|' + about->findChild<QLabel*>("aboutVersion")->text();
                about->findChild<QPushButton*>("1")->click();
            });
            m_dlg->OnSysCommand(id);
        }
        // Two equal entries show that the box opened both times, and with the same texts.
        QCOMPARE(texts, QStringList(2, QStringLiteral("A propos de Lexigril|Lexigril version 1.1")));
        QVERIFY(m_dlg->isVisible());

        m_dlg->OnSysCommand(0x0020); // not ours, not a window command: nothing happens
        QVERIFY(m_dlg->isVisible());
        // The low bits are ignored here as well, and the command ends the dialog with the same
        // result as Escape.
        m_dlg->OnSysCommand(ids::SC_CLOSE | 0x3u);
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(m_dlg->result(), ids::IDCANCEL);
    }

    // Shift+F1 must not ask for help. Plain F1 must emit the signal once and neither close the
    // dialog nor search.
    void f1AsksForHelpOnce()
    {
        QSignalSpy help(m_dlg.get(), &RazerizoDar::helpRequested);
        QTest::keyClick(field(), Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(help.count(), 0);
        QTest::keyClick(field(), Qt::Key_F1);
        QCOMPARE(help.count(), 1);
        QVERIFY(m_dlg->isVisible());
        QVERIFY(m_patterns.empty());
    }

    // The grid check box: its text and Alt+I, unchecked in every new dialog (nothing is
    // kept from one dialog to the next).
    void gridCheckBoxStartsUncheckedAndAltIToggles()
    {
        QCheckBox* box = gridBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("&Ignorer accents et tirets"));
        QCOMPARE(box->property("controlId").toInt(), ids::IDC_GRID);
        QVERIFY(!box->isChecked());
        QCOMPARE(QKeySequence::mnemonic(box->text()), QKeySequence(Qt::ALT | Qt::Key_I));

        // The focus stays in the field: the pattern is typed on and Enter searches.
        QTest::keyClick(field(), Qt::Key_I, Qt::AltModifier);
        // The box may change only after further events have run, so its state is polled instead of
        // read at once.
        QTRY_VERIFY_WITH_TIMEOUT(box->isChecked(), guitest::kGiveUpMs);
        QCOMPARE(QApplication::focusWidget(), field());
        QTest::keyClicks(field(), "ecole");
        QTest::keyClick(field(), Qt::Key_Return);
        QCOMPARE(m_patterns, std::vector<std::string>{"ecole"});
        QCOMPARE(m_modes, std::vector<MatchMode>{MatchMode::Grid});
        QTest::keyClick(field(), Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!box->isChecked(), guitest::kGiveUpMs);
        QCOMPARE(QApplication::focusWidget(), field());

        // Checked on purpose, so that a state carried over to the next dialog would show.
        box->setChecked(true);
        // The pointer in box dies with the old dialog here, hence the new lookup below. The new
        // dialog has no recorder and is not shown; just the state of its box is read.
        m_dlg = std::make_unique<RazerizoDar>();
        QVERIFY(!gridBox()->isChecked());
    }

    // The mode follows the box, and in grid mode a character Windows-1252 lacks becomes a
    // byte that matches nothing, not '?' (which there stands for a cell).
    void searchModeFollowsTheCheckBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("mode");
        QTest::newRow("unchecked") << "ecole" << false << QByteArray("ecole") << int(MatchMode::Exact);
        QTest::newRow("checked") << "ecole" << true << QByteArray("ecole") << int(MatchMode::Grid);
        // Accent and blank reach the search unchanged even in grid mode: the dialog converts the
        // text, and ignoring accents is left to the search.
        QTest::newRow("checked, accents kept for the search")
            << QString::fromUtf8("É?e ") << true << QByteArray("\xC9?e ") << int(MatchMode::Grid);
        QTest::newRow("unchecked, no Windows-1252 form")
            << QString::fromUtf8("maŝon") << false << QByteArray("ma?on") << int(MatchMode::Exact);
        // One byte 0x1A takes the place of ŝ, so the pattern keeps its length but cannot match
        // there.
        QTest::newRow("checked, no Windows-1252 form")
            << QString::fromUtf8("maŝon") << true << QByteArray("ma\x1A" "on") << int(MatchMode::Grid);
        // é written as e + U+0301 (text copied from a PDF) is composed before the conversion.
        QTest::newRow("unchecked, decomposed accent")
            << QString::fromUtf8("e\xCC\x81" "cole") << false << QByteArray("\xE9" "cole") << int(MatchMode::Exact);
        // The literals are split because c is a hex digit: written as one, the escape would
        // swallow the first letter of "cole".
        QTest::newRow("checked, decomposed accent")
            << QString::fromUtf8("E\xCC\x81" "cole") << true << QByteArray("\xC9" "cole") << int(MatchMode::Grid);
    }
    void searchModeFollowsTheCheckBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, checked);
        QFETCH(QByteArray, bytes);
        QFETCH(int, mode);
        // Set before Enter, as the mode is taken from the box when the search starts.
        gridBox()->setChecked(checked);
        field()->setText(typed);
        QTest::keyClick(field(), Qt::Key_Return);
        QCOMPARE(m_patterns.size(), std::size_t{1});
        QCOMPARE(Bytes(m_patterns[0]), bytes);
        QCOMPARE(int(m_modes[0]), mode);
        QCOMPARE(m_boxes.size(), std::size_t{1});
    }

    // The real search over the built-in list, with the same boxes in both modes. The
    // listing holds at least the given words (the list may have other spellings too).
    void gridSearchOverTheWordList_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QStringList>("words"); // empty: the no-match box
        // The list has no unaccented "ecole", so exact mode finds nothing; the next row finds the
        // accented word with the same letters in grid mode.
        QTest::newRow("ecole, exact") << "ecole" << false << QStringList();
        QTest::newRow("ecole, grid") << "ecole" << true << QStringList{QString::fromUtf8("école")};
        QTest::newRow("grid, capitals and blanks") << " ECOLE " << true << QStringList{QString::fromUtf8("école")};
        QTest::newRow("grid, hyphen") << "portemonnaie" << true << QStringList{"porte-monnaie"};
        QTest::newRow("grid, apostrophe") << "aujourdhui" << true << QStringList{"aujourd'hui"};
        QTest::newRow("decomposed accent, exact")
            << QString::fromUtf8("e\xCC\x81" "cole") << false << QStringList{QString::fromUtf8("école")};
        QTest::newRow("decomposed accent, grid")
            << QString::fromUtf8("e\xCC\x81" "cole") << true << QStringList{QString::fromUtf8("école")};
        // The dots and the hyphen are skipped and à counts as a, which leaves the three letters c,
        // a, d.
        QTest::newRow("grid, abbreviation") << "cad" << true << QStringList{QString::fromUtf8("c.-à-d.")};
        // U+2011 has no Windows-1252 form. Unless it is turned into a plain hyphen first, it would
        // become the byte that matches nothing.
        QTest::newRow("grid, non-breaking hyphen")
            << QString::fromUtf8("porte\u2011monnaie") << true << QStringList{"porte-monnaie"};
        // Exact mode needs the same replacement: with '?' in place of the hyphen no word would
        // match.
        QTest::newRow("exact, non-breaking hyphen")
            << QString::fromUtf8("porte\u2011monnaie") << false << QStringList{"porte-monnaie"};
        // Neither U+02BC nor U+202F exists in Windows-1252, so both have to be replaced or dropped
        // before the conversion.
        QTest::newRow("grid, modifier apostrophe and narrow space")
            << QString::fromUtf8("aujourd\u02BChui\u202F") << true << QStringList{"aujourd'hui"};
        // The soft hyphen does exist in Windows-1252, as 0xAD, so here it must be ignored as a
        // mark and not as an unknown character.
        QTest::newRow("grid, soft hyphen")
            << QString::fromUtf8("porte\xC2\xADmonnaie") << true << QStringList{"porte-monnaie"};
        QTest::newRow("maison, exact") << "maison" << false << QStringList{"maison"};
        QTest::newRow("maison, grid") << "maison" << true << QStringList{"maison"};
    }
    void gridSearchOverTheWordList()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, checked);
        QFETCH(QStringList, words);
        useRealSearch();
        gridBox()->setChecked(checked);
        field()->setText(pattern);
        QTest::keyClick(field(), Qt::Key_Return);
        QCOMPARE(m_boxes.size(), std::size_t{1});
        if (words.isEmpty()) {
            QCOMPARE(m_boxes[0].text, QString::fromUtf8("Désolé, pas de mot correspondant"));
            QCOMPARE(m_boxes[0].caption, QStringLiteral("Zelo - recherche de mots"));
            QCOMPARE(m_boxes[0].icon, QMessageBox::Information);
        } else {
            QVERIFY(m_boxes[0].text.endsWith('\n'));
            // Each word ends with a newline, so the split leaves an empty last piece, which is
            // skipped. Whole lines are then compared, so a longer word that contains the expected
            // one does not count.
            const QStringList listed = m_boxes[0].text.split('\n', Qt::SkipEmptyParts);
            for (const QString& word : words)
                QVERIFY2(listed.contains(word), qPrintable(m_boxes[0].text));
            QCOMPARE(m_boxes[0].caption, QStringLiteral("Zelo - recherche"));
            QCOMPARE(m_boxes[0].icon, QMessageBox::NoIcon);
        }
    }

    void gridHoleFindsTheWordsOfAGrid()
    {
        useRealSearch();
        gridBox()->setChecked(true);
        // '#', '?' and '.' all stand for one open cell, so the three patterns must list the same
        // words. The e at each end also matches è and é, which brings in "ère" and "été".
        for (const char* hole : {"e#e", "e?e", "e.e"}) {
            // Each turn must find one box at index 0, so the box of the turn before is removed.
            m_boxes.clear();
            field()->setText(QLatin1String(hole));
            QTest::keyClick(field(), Qt::Key_Return);
            QCOMPARE(m_boxes.size(), std::size_t{1});
            const QStringList listed = m_boxes[0].text.split('\n', Qt::SkipEmptyParts);
            QVERIFY2(listed.contains(QString::fromUtf8("ère")) && listed.contains(QString::fromUtf8("été")),
                     qPrintable(m_boxes[0].text));
        }
    }

    // Pasted text: only its first line goes in, tabs become spaces, and what the field
    // held around the cursor stays.
    void pasteKeepsTheFirstLine_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::newRow("LF") << "" << 0 << "ma#s#n\nautre" << "ma#s#n";
        QTest::newRow("CRLF") << "" << 0 << "maison\r\n" << "maison";
        QTest::newRow("CR") << "" << 0 << "mais*\rx" << "mais*";
        QTest::newRow("paragraph separator") << "" << 0 << QString::fromUtf8("été\u2029hiver") << QString::fromUtf8("été");
        // Each tab becomes one space, at the ends too: the pasted text is not trimmed.
        QTest::newRow("tabs") << "" << 0 << "\tma\tison\t" << " ma ison ";
        // With the cursor between m and n, "ais" goes in there and gives "maisn"; the line after
        // the break is lost.
        QTest::newRow("inside the text") << "mn" << 1 << "ais\no" << "maisn";
        QTest::newRow("text after kept") << "ab" << 0 << "x\r\ny\r\n" << "xab";
        // A first line with nothing in it adds nothing: the second line is not taken in its place.
        QTest::newRow("empty first line") << "maison" << 6 << "\nautre" << "maison";
        QTest::newRow("one line") << "ma" << 2 << "ison" << "maison";
    }
    void pasteKeepsTheFirstLine()
    {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        field()->setText(before);
        // Must follow setText, which moves the cursor to the end.
        field()->setCursorPosition(cursor);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(field(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field()->text(), after);
        QTest::keyClick(field(), Qt::Key_Return);
        // A line break in the pasted text must not start a search by itself: the single record
        // comes from the Enter above.
        QCOMPARE(m_patterns.size(), std::size_t{1});
        QCOMPARE(Bytes(m_patterns[0]), after.toLatin1()); // Windows-1252 is Latin-1 here
    }

    // After the box closes the field has the focus and its text selected, whether Enter or
    // a click on "Rechercher" started the search: the next pattern is typed over the last.
    void nextPatternReplacesTheLast()
    {
        QTest::keyClicks(field(), "maison");
        QTest::keyClick(field(), Qt::Key_Return);
        QCOMPARE(field()->selectedText(), QStringLiteral("maison"));
        // Typing replaces the selection. Were the old text not selected, the field would now hold
        // both patterns in a row.
        QTest::keyClicks(field(), "ma#s#n");
        QCOMPARE(field()->text(), QStringLiteral("ma#s#n"));

        QTest::mouseClick(button(ids::IDC_SEARCH), Qt::LeftButton);
        QCOMPARE(m_patterns, (std::vector<std::string>{"maison", "ma#s#n"}));
        // The click may have moved the focus to the button, so the dialog has to give it back to
        // the field.
        QCOMPARE(QApplication::focusWidget(), field());
        QCOMPARE(field()->selectedText(), QStringLiteral("ma#s#n"));
    }

    // A 30-word listing under a font twice the usual size (as at 2x scale): the real box
    // stays inside the screen's work area, OK button included.
    void tallListingStaysOnTheScreen()
    {
        m_dlg->SetReportComposer([](std::string_view, MatchMode) {
            std::vector<std::string> words;
            for (int i = 0; i < 30; ++i)
                words.push_back("anticonstitutionnellement" + std::to_string(i));
            // The real formatting is applied to made-up words, so the length of the listing does
            // not depend on the word list.
            return ReportOnMatches(words);
        });
        SetMessageBoxHook({});
        const QFont usual = QApplication::font();
        // Set for the whole application, since the box is created later, inside the search, and
        // takes its font from there.
        QFont large = usual;
        large.setPointSizeF(usual.pointSizeF() * 2.5);
        QApplication::setFont(large);
        QRect boxFrame, okFrame, text;
        QString shown;
        WhenShown<QMessageBox>(
            [&](QMessageBox* box) {
                boxFrame = box->frameGeometry();
                QAbstractButton* ok = box->button(QMessageBox::Ok);
                // A button's own position is relative to its parent, so it is mapped to global
                // coordinates to be compared with the screen.
                okFrame = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
                shown = box->text();
                ok->click();
            },
            m_dlg.get());
        QTest::keyClick(field(), Qt::Key_Return);
        // Put back before the first check: a failed check leaves the test at once, and later tests
        // would then run with the large font.
        QApplication::setFont(usual);

        // All 30 lines must be in the text, so the box may not fit the screen by dropping words. A
        // box that never came leaves the text empty and fails here too.
        QCOMPARE(shown.count('\n'), 30);
        const QRect screen = m_dlg->screen()->availableGeometry();
        QVERIFY2(screen.contains(boxFrame), qPrintable(QStringLiteral("box %1,%2 %3x%4")
                                                           .arg(boxFrame.x()).arg(boxFrame.y())
                                                           .arg(boxFrame.width()).arg(boxFrame.height())));
        QVERIFY(screen.contains(okFrame));
    }

    // A search that cannot be made says why, with an error icon, and the next one tries again.
    void searchFailuresSayWhatWentWrong()
    {
        m_dlg->SetReportComposer([](std::string_view, MatchMode) -> SearchReport { throw std::bad_alloc(); });
        field()->setText(QStringLiteral("maison"));
        QTest::keyClick(field(), Qt::Key_Return);
        // A length_error from the standard library is reported like bad_alloc, and its own English
        // text must not reach the user.
        m_dlg->SetReportComposer([](std::string_view, MatchMode) -> SearchReport {
            throw std::length_error("basic_string::_M_create");
        });
        QTest::keyClick(field(), Qt::Key_Return);

        useRealSearch();
        // Flag and list are both reset, because an earlier test may have loaded the words and the
        // next search would then not call the loader.
        g_wordListLoaded = false;
        g_wordList.Clear();
        // A null pointer with length 0 is how this loader reports that there is no text.
        SetWordTextLoaderForTesting([](std::uint32_t* length) -> unsigned char* {
            *length = 0;
            return nullptr;
        });
        QTest::keyClick(field(), Qt::Key_Return);
        // Brings back the usual loader. The search after it succeeds only if the failed load was
        // not remembered, and it leaves the list loaded for later tests.
        SetWordTextLoaderForTesting(nullptr);
        QTest::keyClick(field(), Qt::Key_Return);

        const QString memory = QString::fromUtf8("Mémoire insuffisante pour cette recherche.");
        const QString load = QString::fromUtf8("La liste de mots n'a pas pu être chargée.");
        QCOMPARE(m_boxes.size(), std::size_t{4});
        // In the order of the four searches: bad_alloc, length_error, failed load, then a normal
        // listing.
        const QString texts[] = {memory, memory, load, QStringLiteral("maison\n")};
        const QMessageBox::Icon icons[] = {QMessageBox::Critical, QMessageBox::Critical, QMessageBox::Critical,
                                           QMessageBox::NoIcon};
        for (std::size_t i = 0; i < 4; ++i) {
            QCOMPARE(m_boxes[i].text, texts[i]);
            QCOMPARE(m_boxes[i].icon, icons[i]);
        }
        QCOMPARE(m_boxes[2].caption, QStringLiteral("Zelo - recherche de mots"));
        QVERIFY(m_dlg->isVisible());
    }

    // To a screen reader the web-site text is a link that its action opens; to the mouse a hand.
    void webSiteTextIsALink()
    {
        auto* label = m_dlg->findChild<QLabel*>("1001");
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(label);
        QVERIFY(acc);
        QCOMPARE(acc->role(), QAccessible::Link);
        QVERIFY(acc->text(QAccessible::Name).contains(QLatin1String(lexigril::settings::kWebSite)));
        QVERIFY(acc->actionInterface());
        UrlReceiver receiver;
        // Both schemes are caught, so the test holds whichever one the address uses and no browser
        // is started.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &receiver, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &receiver, "openUrl");
        acc->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The handlers point to a local object, so they are removed before a check can end the
        // test early.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(receiver.urls, QList<QUrl>{QUrl(QLatin1String(lexigril::settings::kWebSite))});
    }

    // The same address must open by mouse as by the accessible action, once per click and without
    // closing the dialog.
    void webSiteTextOpensTheAddress()
    {
        UrlReceiver receiver;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &receiver, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &receiver, "openUrl");
        QTest::mouseClick(m_dlg->findChild<QLabel*>("1001"), Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(receiver.urls, QList<QUrl>{QUrl(QLatin1String(lexigril::settings::kWebSite))});
        QVERIFY(m_dlg->isVisible());
    }
};

// Hands the suite over as a plain QObject, so the runner needs this declaration and not the class.
// The caller owns the object and must keep it until its tests have run.
std::unique_ptr<QObject> MakeMainDialogTest()
{
    return std::make_unique<MainDialogTest>();
}

#include "main_dialog_test.moc"
