// The answers list of the main dialog: shown with its check box, live as the pattern is
// typed, over the shipped word list unless a test says otherwise.
#include "app/qt/RazerizoDar.h"
#include "app/qt/answers_pane.h"
#include "app/qt/dialog_units.h"
#include "app/qt/message_box.h"
#include "app/resource_ids.h"
#include "gui_test_util.h"
#include "wordlist/word_list.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <future>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class AnswersListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RazerizoDar> m_dlg;
    int m_boxes = 0;
    std::vector<std::string> m_searched; // the patterns the list was filled from

    QLineEdit* field() const { return m_dlg->findChild<QLineEdit*>("1000"); }
    QCheckBox* gridBox() const { return m_dlg->findChild<QCheckBox*>("1003"); }
    QCheckBox* answersBox() const { return m_dlg->findChild<QCheckBox*>("1004"); }
    QLabel* countLine() const { return m_dlg->findChild<QLabel*>("1005"); }
    QListView* list() const { return m_dlg->findChild<QListView*>("1006"); }
    QLineEdit* definition() const { return m_dlg->findChild<QLineEdit*>("1008"); }
    QLabel* reasonLine() const { return m_dlg->findChild<QLabel*>("1009"); }
    AnswersPane* pane() const { return m_dlg->findChild<AnswersPane*>(); }
    int rows() const { return list()->model()->rowCount(); }
    QString row(int i) const { return list()->model()->index(i, 0).data().toString(); }
    QStringList allRows() const
    {
        QStringList words;
        for (int i = 0; i < rows(); ++i)
            words << row(i);
        return words;
    }
    static QStringList Expected(const char* pattern, MatchMode mode)
    {
        QStringList words;
        for (const std::string& word : FindMatchingWords(pattern, mode))
            words << QString::fromLatin1(word.c_str()); // the words used here are Latin-1 too
        return words;
    }
    // Lets the dialog's deferred refresh run.
    static void Settle() { QCoreApplication::processEvents(); }

private Q_SLOTS:
    void init()
    {
        m_boxes = 0;
        m_searched.clear();
        m_dlg = std::make_unique<RazerizoDar>();
        m_dlg->SetMatchFinder([this](std::string_view pattern, MatchMode mode) {
            m_searched.emplace_back(pattern);
            return MatchList::Find(pattern, mode);
        });
        SetMessageBoxHook([this](QWidget*, const QString&, const QString&, QMessageBox::Icon) { ++m_boxes; });
        m_dlg->show();
        QVERIFY(QTest::qWaitForWindowActive(m_dlg.get(), guitest::kGiveUpMs));
    }
    void cleanup()
    {
        guitest::StopWaiting();
        m_dlg.reset();
        SetMessageBoxHook({});
    }

    // Unticked at start and hidden; ticked, the dialog grows by the count line and about
    // twelve rows, may be made taller (the list takes the height), not wider; unticked
    // again, it is as before.
    void boxShowsTheListAndTheDialogGrowsAndShrinks()
    {
        const QSize before = m_dlg->size();
        QVERIFY(!answersBox()->isChecked());
        QVERIFY(!list()->isVisible() && !countLine()->isVisible());

        QTest::keyClick(field(), Qt::Key_T, Qt::AltModifier);
        QVERIFY(answersBox()->isChecked());
        QCOMPARE(QApplication::focusWidget(), field()); // Alt+T leaves the typing in the field
        QVERIFY(list()->isVisible() && countLine()->isVisible());
        const DialogBaseUnits units = BaseUnitsOf(m_dlg->font());
        QCOMPARE(m_dlg->size(), MapDialogRect(units, {0, 0, 284, 268}).size());
        QCOMPARE(QRect(list()->mapTo(m_dlg.get(), QPoint(0, 0)), list()->size()),
                 MapDialogRect(units, {7, 141, 270, 108}));
        QCOMPARE(QRect(reasonLine()->mapTo(m_dlg.get(), QPoint(0, 0)), reasonLine()->size()),
                 MapDialogRect(units, {7, 251, 270, 10}));
        QCOMPARE(QRect(definition()->mapTo(m_dlg.get(), QPoint(0, 0)), definition()->size()),
                 MapDialogRect(units, {53, 113, 224, 12}));
        QVERIFY(definition()->isVisible());
        QVERIFY(list()->height() >= 11 * list()->sizeHintForRow(0) || rows() == 0);
        QCOMPARE(m_dlg->maximumWidth(), m_dlg->minimumWidth());
        QVERIFY(m_dlg->maximumHeight() > m_dlg->height());

        const int listHeight = list()->height();
        const int reasonTop = reasonLine()->y();
        m_dlg->resize(m_dlg->width(), m_dlg->height() + 100);
        QTRY_COMPARE_WITH_TIMEOUT(list()->height(), listHeight + 100, guitest::kGiveUpMs);
        QCOMPARE(reasonLine()->y(), reasonTop + 100); // the line stays under the list

        // Tab reaches the definition, then the list, after the boxes.
        answersBox()->setFocus();
        QTest::keyClick(answersBox(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), definition());
        QTest::keyClick(definition(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list());

        QTest::keyClick(field(), Qt::Key_T, Qt::AltModifier);
        QVERIFY(!list()->isVisible() && !countLine()->isVisible() && !definition()->isVisible());
        QCOMPARE(m_dlg->size(), before);
        QCOMPARE(rows(), 0); // the matches go with the list

        // Near the bottom of the screen the taller dialog is lifted back into it.
        const QRect available = m_dlg->screen()->availableGeometry();
        m_dlg->move(m_dlg->x(), available.bottom() - m_dlg->frameGeometry().height());
        answersBox()->click();
        QVERIFY(available.contains(m_dlg->frameGeometry()));
    }

    // While ticked the list follows the field and the grid box, one search for a burst of
    // keys and none of an older pattern; Enter or "Rechercher" refreshes it, opens no box,
    // and leaves the field's text selected, so that the next pattern replaces it.
    void listFollowsTheFieldAndTheMode()
    {
        answersBox()->click();
        QTest::keyClicks(field(), "p?r?e");
        Settle();
        QCOMPARE(m_searched.back(), std::string("p?r?e"));
        QVERIFY(m_searched.size() <= 2); // one search when ticked, one for the burst
        QCOMPARE(allRows(), Expected("p?r?e", MatchMode::Exact)); // '?' is a character here

        gridBox()->click();
        Settle();
        const QStringList grid = allRows();
        QCOMPARE(grid, Expected("p?r?e", MatchMode::Grid));
        QVERIFY(grid.size() > 30);
        QVERIFY(grid.contains(QStringLiteral("perle")));
        QCOMPARE(countLine()->text(), QString::number(grid.size()) + QStringLiteral(" mots"));

        // A change and a mode switch in one pass: the list shows the last state only.
        field()->setText(QStringLiteral("mais*"));
        gridBox()->click();
        Settle();
        QCOMPARE(allRows(), Expected("mais*", MatchMode::Exact));

        const std::size_t searches = m_searched.size();
        QTest::keyClick(field(), Qt::Key_Return);
        QCOMPARE(m_searched.size(), searches + 1);
        QCOMPARE(m_boxes, 0);
        QVERIFY(m_dlg->isVisible());
        QCOMPARE(field()->selectedText(), QStringLiteral("mais*"));
        QTest::keyClicks(field(), "p#r#e");
        QCOMPARE(field()->text(), QStringLiteral("p#r#e"));

        list()->setFocus();
        QTest::mouseClick(m_dlg->findChild<QPushButton*>("1002"), Qt::LeftButton);
        QCOMPARE(m_searched.back(), std::string("p#r#e"));
        QCOMPARE(QApplication::focusWidget(), field());
        QCOMPARE(field()->selectedText(), QStringLiteral("p#r#e"));
        QCOMPARE(m_boxes, 0);
    }

    void everyWordOfTheListInGridMode()
    {
        gridBox()->click();
        answersBox()->click();
        field()->setText(QStringLiteral("*"));
        Settle();
        QCOMPARE(rows(), 485057);
        QCOMPARE(countLine()->text(), QString::fromUtf8("485\u00A0057 mots"));
        QCOMPARE(m_boxes, 0);
    }

    // Every pattern gets a clear count line, never a box.
    void badInputGetsACountLine_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("count");
        QTest::newRow("no match") << QStringLiteral("zzqqzz") << QStringLiteral("Aucun mot");
        QTest::newRow("empty") << QString() << QStringLiteral("Aucun mot");
        QTest::newRow("32,767 characters") << QString(32767, QLatin1Char('a')) << QStringLiteral("Aucun mot");
        QTest::newRow("32,767 stars") << QString(32767, QLatin1Char('*')) << QStringLiteral("Aucun mot");
        QTest::newRow("control characters") << QStringLiteral("ma\x01\x7Fson") << QStringLiteral("Aucun mot");
        QTest::newRow("one word") << QStringLiteral("maison") << QStringLiteral("1 mot");
    }
    void badInputGetsACountLine()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, count);
        for (const bool grid : {false, true}) {
            gridBox()->setChecked(grid);
            answersBox()->setChecked(true);
            field()->setText(pattern);
            Settle();
            QCOMPARE(countLine()->text(), count);
        }
        QCOMPARE(m_boxes, 0);
    }

    // A list that cannot be loaded says so in the count line; the next search tries again.
    void loadFailureShowsInTheCountLine()
    {
        g_wordListLoaded = false;
        g_wordList.Clear();
        SetWordTextLoaderForTesting([](std::uint32_t* length) -> unsigned char* {
            *length = 0;
            return nullptr;
        });
        field()->setText(QStringLiteral("maison"));
        answersBox()->click();
        QCOMPARE(countLine()->text(), QString::fromUtf8("La liste de mots n'a pas pu être chargée."));
        QCOMPARE(rows(), 0);
        SetWordTextLoaderForTesting(nullptr);
        QTest::keyClick(field(), Qt::Key_Return);
        QCOMPARE(countLine()->text(), QStringLiteral("1 mot"));
        QCOMPARE(m_boxes, 0);
    }

    // A search of the list that runs out of memory, whether ticked, typed or entered, empties
    // the list and says so on the count line, never in a box; the next search fills it again.
    void outOfMemoryShowsInTheCountLine_data()
    {
        QTest::addColumn<bool>("lengthError");
        QTest::newRow("bad_alloc") << false;
        QTest::newRow("length_error") << true;
    }
    void outOfMemoryShowsInTheCountLine()
    {
        QFETCH(bool, lengthError);
        const QString memory = QString::fromUtf8("Mémoire insuffisante pour cette recherche.");
        const auto runOutOfMemory = [lengthError](std::string_view, MatchMode) -> MatchList {
            if (lengthError)
                throw std::length_error("vector::reserve");
            throw std::bad_alloc();
        };
        m_dlg->SetMatchFinder(runOutOfMemory);
        field()->setText(QStringLiteral("mais*"));
        answersBox()->click();
        QCOMPARE(countLine()->text(), memory);

        m_dlg->SetMatchFinder(MatchList::Find);
        QTest::keyClick(field(), Qt::Key_Return);
        QVERIFY(rows() > 1);
        m_dlg->SetMatchFinder(runOutOfMemory);
        QTest::keyClicks(field(), "o");
        Settle();
        QCOMPARE(countLine()->text(), memory);
        QCOMPARE(list()->accessibleDescription(), memory);
        QCOMPARE(rows(), 0);
        QTest::keyClick(field(), Qt::Key_Return);
        QCOMPARE(countLine()->text(), memory);

        m_dlg->SetMatchFinder(MatchList::Find);
        field()->setText(QStringLiteral("maison"));
        Settle();
        QCOMPARE(countLine()->text(), QStringLiteral("1 mot"));
        QCOMPARE(m_boxes, 0);
        QVERIFY(m_dlg->isVisible());
    }

    // Ctrl+C and "Copier" copy the selection in list order, one word a line and no line break
    // after the last; Enter and a double click copy one word and say so for a moment; Escape
    // still closes the dialog.
    void wordsAreCopied()
    {
        answersBox()->click();
        field()->setText(QStringLiteral("mais*"));
        Settle();
        list()->setFocus();
        list()->setCurrentIndex(list()->model()->index(2, 0));
        QTest::keyClick(list(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(list(), Qt::Key_Home, Qt::ControlModifier); // moves without selecting
        QTest::keyClick(list(), Qt::Key_Space, Qt::ControlModifier); // adds row 0
        QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), row(0) + "\n" + row(2) + "\n" + row(3));

        // The menu from the keyboard (Shift+F10 sends it to the list) and from a right click
        // on the rows (the list's viewport): "Copier" first, the window's items after it.
        const std::pair<QContextMenuEvent::Reason, QWidget*> menuWays[] = {
            {QContextMenuEvent::Keyboard, list()}, {QContextMenuEvent::Mouse, list()->viewport()}};
        for (const auto& [reason, target] : menuWays) {
            bool menuSeen = false;
            guitest::WhenShown<QMenu>([&](QMenu* menu) {
                menuSeen = true;
                QAction* copy = menu->actions().value(0);
                QCOMPARE(copy->text(), QStringLiteral("Copier"));
                QVERIFY(copy->isEnabled());
                QCOMPARE(menu->actions().constLast()->text(), QStringLiteral("&A propos de Lexigril..."));
                QGuiApplication::clipboard()->clear();
                copy->trigger();
                menu->close();
            });
            QContextMenuEvent event(reason, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(target, &event);
            QVERIFY(menuSeen);
            QCOMPARE(QGuiApplication::clipboard()->text(), row(0) + "\n" + row(2) + "\n" + row(3));
        }

        list()->setCurrentIndex(list()->model()->index(1, 0));
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(QGuiApplication::clipboard()->text(), row(1));
        QCOMPARE(countLine()->text(), QString::fromUtf8("« ") + row(1) + QString::fromUtf8(" » copié"));
        QTRY_COMPARE_WITH_TIMEOUT(countLine()->text(), QString::number(rows()) + QStringLiteral(" mots"), guitest::kGiveUpMs);
        QCOMPARE(m_boxes, 0);

        const QRect third = list()->visualRect(list()->model()->index(3, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, third.center());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(QGuiApplication::clipboard()->text(), row(3));

        QTest::keyClick(list(), Qt::Key_Escape);
        QVERIFY(!m_dlg->isVisible());
    }

    // Letters typed in the list go to the next word that begins with them; the arrows,
    // Page Down and End move.
    void keyboardMovesInTheList()
    {
        answersBox()->click();
        gridBox()->click();
        field()->setText(QStringLiteral("p*"));
        Settle();
        QVERIFY(rows() > 1000);
        list()->setFocus();
        QTest::keyClicks(list(), "pers");
        QVERIFY(row(list()->currentIndex().row()).startsWith(QStringLiteral("pers")));
        QTest::keyClick(list(), Qt::Key_End);
        QCOMPARE(list()->currentIndex().row(), rows() - 1);
        QTest::keyClick(list(), Qt::Key_Home);
        QTest::keyClick(list(), Qt::Key_PageDown);
        QVERIFY(list()->currentIndex().row() > 5);
    }

    // A clue typed in "Définition" (Alt+D) orders the list live: the related words first, in
    // bold, and the count line says how many there are; one search for a burst of keys.
    void definitionOrdersTheList()
    {
        m_dlg->SetMatchFinder([this](std::string_view pattern, MatchMode mode) {
            m_searched.emplace_back(pattern);
            return MatchList::FindRanked(pattern, mode, pane()->Ranking());
        });
        answersBox()->click();
        gridBox()->click();
        QTest::keyClicks(field(), "p?r?e");
        Settle();
        const QStringList alphabetical = allRows();
        QTest::keyClick(field(), Qt::Key_D, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), definition());
        m_searched.clear();
        QTest::keyClicks(definition(), "JOYAU");
        Settle();
        QCOMPARE(m_searched.size(), std::size_t{1});
        QCOMPARE(row(0), QStringLiteral("perle"));
        // Enter there refreshes and leaves the clue selected, for the next one.
        QTest::keyClick(definition(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), definition());
        QCOMPARE(definition()->selectedText(), QStringLiteral("JOYAU"));
        QCOMPARE(m_boxes, 0);
        QVERIFY(list()->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        const std::size_t related = pane()->Matches().RelatedCount();
        QVERIFY(related > 0 && related < static_cast<std::size_t>(rows()));
        QVERIFY(!list()->model()->index(static_cast<int>(related), 0).data(Qt::FontRole).isValid());
        QCOMPARE(countLine()->text(), QString::fromUtf8("%1 mots, dont %2 %3 à la définition")
                                          .arg(rows()).arg(related).arg(related == 1 ? "lié" : "liés"));
        QCOMPARE(QAccessible::queryAccessibleInterface(definition())->text(QAccessible::Name), QString::fromUtf8("Définition"));
        QStringList sorted = allRows();
        sorted.sort();
        QStringList expectedSorted = alphabetical;
        expectedSorted.sort();
        QCOMPARE(sorted, expectedSorted); // the same words, in another order

        // No pattern: the related words of every length.
        field()->clear();
        Settle();
        QCOMPARE(pane()->Matches().RelatedCount(), static_cast<std::size_t>(rows()));
        QVERIFY(rows() > 0);
        // The clue gone, the list order comes back.
        field()->setText(QStringLiteral("p?r?e"));
        definition()->clear();
        Settle();
        QCOMPARE(allRows(), alphabetical);
        QCOMPARE(countLine()->text(), QStringLiteral("%1 mots").arg(rows()));
    }

    // Why the clue relates a word: its row's tooltip and accessible description, and the
    // line under the list for the current row; nothing for the other words.
    void relatedRowsSayWhy()
    {
        m_dlg->SetMatchFinder([this](std::string_view pattern, MatchMode mode) {
            return MatchList::FindRanked(pattern, mode, pane()->Ranking());
        });
        answersBox()->click();
        gridBox()->click();
        QTest::keyClicks(field(), "p?r?e");
        definition()->setText(QStringLiteral("JOYAU"));
        Settle();
        const int perle = static_cast<int>(pane()->Matches().FindExact("perle", 0));
        QVERIFY(pane()->Matches().IsRelated(static_cast<std::size_t>(perle)));
        const QModelIndex perleRow = list()->model()->index(perle, 0);
        const QString why = QStringLiteral("synonyme de JOYAU");
        QCOMPARE(perleRow.data(Qt::ToolTipRole).toString(), why);
        QCOMPARE(perleRow.data(Qt::AccessibleDescriptionRole).toString(), why);
        QAccessibleInterface* listAcc = QAccessible::queryAccessibleInterface(list());
        QAccessibleInterface* cell = listAcc->child(perle);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("perle"));
        QCOMPARE(cell->text(QAccessible::Description), why);
        const int unrelated = static_cast<int>(pane()->Matches().RelatedCount());
        QVERIFY(unrelated < rows());
        QVERIFY(!list()->model()->index(unrelated, 0).data(Qt::ToolTipRole).isValid());
        QVERIFY(!list()->model()->index(unrelated, 0).data(Qt::AccessibleDescriptionRole).isValid());

        // The keyboard's current row says it under the list; an unrelated one says nothing.
        QVERIFY(reasonLine()->isVisible());
        QCOMPARE(reasonLine()->text(), QString());
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Home);
        QCOMPARE(list()->currentIndex().row(), 0);
        QCOMPARE(reasonLine()->text(), list()->model()->index(0, 0).data(Qt::ToolTipRole).toString());
        QVERIFY(!reasonLine()->text().isEmpty());
        list()->setCurrentIndex(perleRow);
        QCOMPARE(reasonLine()->text(), why);
        list()->setCurrentIndex(list()->model()->index(unrelated, 0));
        QCOMPARE(reasonLine()->text(), QString());
        // A new list, nothing current: nothing said.
        list()->setCurrentIndex(perleRow);
        definition()->setText(QStringLiteral("Joyau"));
        Settle();
        QCOMPARE(reasonLine()->text(), QString());
        QCOMPARE(list()->model()->index(perle, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("synonyme de Joyau"));
    }

    void badDefinitionsGetACountLine_data()
    {
        QTest::addColumn<QString>("clue");
        QTest::addColumn<QString>("count");
        const QString none = QString::fromUtf8("33 mots. Aucun mot lié à la définition");
        QTest::newRow("unknown words") << QStringLiteral("zzxq wqkj") << none;
        QTest::newRow("little words only") << QStringLiteral("le la de") << none;
        QTest::newRow("punctuation only") << QStringLiteral("!?;:,()") << QStringLiteral("33 mots");
        QTest::newRow("control characters") << QString(300, QChar(1)) << QStringLiteral("33 mots");
        QTest::newRow("32,767 letters") << QString(32767, QLatin1Char('z')) << none;
        QTest::newRow("decomposed accents") << QString::fromUtf8("PIERRE PRÉCIEUSE") << QString();
        QTest::newRow("beyond Windows-1252") << QString::fromUtf8("中文 😀") << QStringLiteral("33 mots");
    }
    void badDefinitionsGetACountLine()
    {
        QFETCH(QString, clue);
        QFETCH(QString, count);
        m_dlg->SetMatchFinder([this](std::string_view pattern, MatchMode mode) {
            return MatchList::FindRanked(pattern, mode, pane()->Ranking());
        });
        answersBox()->click();
        gridBox()->click();
        field()->setText(QStringLiteral("p?r?e"));
        definition()->setText(clue);
        Settle();
        QCOMPARE(rows(), 33);
        if (!count.isEmpty())
            QCOMPARE(countLine()->text(), count);
        else { // read as the composed letters
            const MatchList composed = MatchList::FindRanked("p?r?e", MatchMode::Grid, ClueRanking::Rank("PIERRE PR\xC9" "CIEUSE"));
            QCOMPARE(countLine()->text(), QString::fromLatin1(composed.CountText().c_str()));
            QCOMPARE(QString::fromLatin1(std::string(pane()->Matches().Word(0)).c_str()), QString::fromLatin1(std::string(composed.Word(0)).c_str()));
        }
        QCOMPARE(m_boxes, 0);
    }

    // The clue field taking the focus starts loading the ranking's data, once: a solver's
    // pause before the first letter hides the load.
    void theClueFieldTakingTheFocusStartsTheLoadOnce()
    {
        int loads = 0;
        pane()->SetDataLoader([&loads] {
            ++loads;
            std::promise<void> loaded;
            loaded.set_value();
            return loaded.get_future();
        });
        answersBox()->click();
        QCOMPARE(loads, 0);
        definition()->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(loads, 1, guitest::kGiveUpMs);
        field()->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(field()->hasFocus(), guitest::kGiveUpMs);
        definition()->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(definition()->hasFocus(), guitest::kGiveUpMs);
        QCOMPARE(loads, 1);
    }

    // Relations that cannot be loaded leave the list usable, in its order, and say so; the
    // next change tries again.
    void definitionsThatCannotBeLoadedLeaveTheListUnranked()
    {
        int ranked = 0;
        pane()->SetClueRanker([&ranked](std::string_view) {
            ++ranked;
            return ClueRanking::Unranked(ClueRanking::Status::LoadFailed);
        });
        m_dlg->SetMatchFinder([this](std::string_view pattern, MatchMode mode) {
            return MatchList::FindRanked(pattern, mode, pane()->Ranking());
        });
        answersBox()->click();
        gridBox()->click();
        field()->setText(QStringLiteral("p?r?e"));
        Settle();
        const QStringList alphabetical = allRows();
        definition()->setText(QStringLiteral("JOYAU"));
        Settle();
        QCOMPARE(allRows(), alphabetical);
        QCOMPARE(countLine()->text(), QString::fromUtf8("33 mots. Les définitions n'ont pas pu être chargées."));
        field()->setText(QStringLiteral("p?r?e?"));
        Settle();
        QCOMPARE(ranked, 2);
    }

    // A pattern typed as the grid prints it, with the grid box unticked: the count line says
    // what the grid reading finds, with a clue too; nothing more when it finds nothing
    // either, or when the text as typed finds something.
    void countLineSaysWhatAGridReadingFinds_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QString>("clue");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("count");
        const QString hint = QStringLiteral("Aucun mot. Lu comme une grille (Alt+I) : ");
        QTest::newRow("grid letters") << QStringLiteral("P?R?E") << false << QString() << 0 << QString(hint + "33 mots");
        QTest::newRow("with a clue") << QStringLiteral("P?R?E") << false << QStringLiteral("Joyau") << 0
                                     << QString(hint + "33 mots");
        QTest::newRow("one word") << QStringLiteral("AUJOURDHUI") << false << QString() << 0 << QString(hint + "1 mot");
        QTest::newRow("grid box ticked") << QStringLiteral("P?R?E") << true << QString() << 33
                                         << QStringLiteral("33 mots");
        QTest::newRow("found as typed") << QStringLiteral("maison") << false << QString() << 1 << QStringLiteral("1 mot");
        QTest::newRow("nothing either way") << QStringLiteral("zzqqzz") << false << QString() << 0
                                            << QStringLiteral("Aucun mot");
        // In the grid reading a character that Windows-1252 lacks is no '?', no wildcard.
        QTest::newRow("beyond Windows-1252") << QString::fromUtf8("ma☃son") << false << QString() << 0
                                             << QStringLiteral("Aucun mot");
    }
    void countLineSaysWhatAGridReadingFinds()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, grid);
        QFETCH(QString, clue);
        QFETCH(int, rows);
        QFETCH(QString, count);
        m_dlg->SetMatchFinder([this](std::string_view typed, MatchMode mode) {
            return MatchList::FindRanked(typed, mode, pane()->Ranking());
        });
        gridBox()->setChecked(grid);
        answersBox()->click();
        definition()->setText(clue);
        field()->setText(pattern);
        Settle();
        QCOMPARE(countLine()->text(), count);
        QCOMPARE(this->rows(), rows);
        QCOMPARE(m_boxes, 0);
    }

    // The pane hidden (Alt+T) while the focus is in it: the focus goes to the pattern field
    // and "Rechercher" stays the default button, so that the next Enter searches and never
    // quits. Shown again, the pane does not take the focus.
    void hidingThePaneGivesTheFocusToTheField_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::newRow("clue field") << QStringLiteral("1008");
        QTest::newRow("answers list") << QStringLiteral("1006");
    }
    void hidingThePaneGivesTheFocusToTheField()
    {
        QFETCH(QString, focused);
        auto* search = m_dlg->findChild<QPushButton*>("1002");
        auto* quit = m_dlg->findChild<QPushButton*>("1");
        QTest::keyClick(field(), Qt::Key_I, Qt::AltModifier);
        QTest::keyClick(field(), Qt::Key_T, Qt::AltModifier);
        QTest::keyClicks(field(), "p?r?e");
        QTest::keyClick(field(), Qt::Key_D, Qt::AltModifier);
        QTest::keyClicks(definition(), "Joyau");
        Settle();
        auto* control = m_dlg->findChild<QWidget*>(focused);
        control->setFocus();
        QCOMPARE(QApplication::focusWidget(), control);

        QTest::keyClick(control, Qt::Key_T, Qt::AltModifier);
        QVERIFY(!definition()->isVisible() && !list()->isVisible());
        QCOMPARE(QApplication::focusWidget(), field());
        QVERIFY(search->isDefault());
        QVERIFY(!quit->isDefault());
        QTest::keyClick(field(), Qt::Key_Return);
        QVERIFY(m_dlg->isVisible());
        QCOMPARE(m_boxes, 1); // the search's box: Enter searched
        QCOMPARE(field()->text(), QStringLiteral("p?r?e"));
        QCOMPARE(definition()->text(), QStringLiteral("Joyau"));

        QTest::keyClick(field(), Qt::Key_T, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), field());
        QVERIFY(search->isDefault());
    }

    // Escape in the clue field clears a clue, and the dialog stays; in an empty clue field,
    // as anywhere else, it closes the dialog (IDCANCEL).
    void escapeClearsTheClueOrCloses_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("clue");
        QTest::addColumn<bool>("closes");
        QTest::newRow("clue field, a clue") << QStringLiteral("1008") << QStringLiteral("Joyau") << false;
        QTest::newRow("clue field, blanks") << QStringLiteral("1008") << QStringLiteral("  ") << false;
        QTest::newRow("clue field, empty") << QStringLiteral("1008") << QString() << true;
        QTest::newRow("pattern field") << QStringLiteral("1000") << QStringLiteral("Joyau") << true;
        QTest::newRow("answers list") << QStringLiteral("1006") << QStringLiteral("Joyau") << true;
    }
    void escapeClearsTheClueOrCloses()
    {
        QFETCH(QString, focused);
        QFETCH(QString, clue);
        QFETCH(bool, closes);
        answersBox()->click();
        field()->setText(QStringLiteral("maison"));
        definition()->setText(clue);
        Settle();
        auto* control = m_dlg->findChild<QWidget*>(focused);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        QCOMPARE(!m_dlg->isVisible(), closes);
        if (closes) {
            QCOMPARE(m_dlg->result(), int(ids::IDCANCEL));
            return;
        }
        QCOMPARE(definition()->text(), QString());
        QCOMPARE(field()->text(), QStringLiteral("maison"));
        QCOMPARE(QApplication::focusWidget(), definition());
        QTest::keyClick(definition(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(definition()->text(), clue); // cleared as an edit, which can be undone
        QTest::keyClick(definition(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(definition(), Qt::Key_Delete);
        QTest::keyClick(definition(), Qt::Key_Escape);
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(m_dlg->result(), int(ids::IDCANCEL));
    }

    // A screen reader hears the list's name and the count, which is the count line's name.
    void listAndCountAreNamed()
    {
        answersBox()->click();
        field()->setText(QStringLiteral("maison"));
        Settle();
        QAccessibleInterface* listAcc = QAccessible::queryAccessibleInterface(list());
        QVERIFY(listAcc);
        QCOMPARE(listAcc->text(QAccessible::Name), QString::fromUtf8("Réponses"));
        QCOMPARE(listAcc->text(QAccessible::Description), QStringLiteral("1 mot"));
        QAccessibleInterface* countAcc = QAccessible::queryAccessibleInterface(countLine());
        QCOMPARE(countAcc->text(QAccessible::Name), QStringLiteral("1 mot"));
    }
};

std::unique_ptr<QObject> MakeAnswersListTest()
{
    return std::make_unique<AnswersListTest>();
}

#include "answers_list_test.moc"
