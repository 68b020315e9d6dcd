/*
 * Checks where the help window is placed and how long it lives. The placement rule is tested as
 * plain arithmetic on rectangles; the other tests open real windows over a bare QWidget. They
 * reach the window through findChild on that owner, so they rely on OpenHelpWindow making it a
 * child of the widget it is given.
 */
#include "gui_test_util.h"
#include "app/qt/help_window.h"

#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <memory>

class HelpWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Beside the owner when there is room on one side, else as close as the screen allows;
    // never outside the work area.
    void placeBeside_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");
        const QRect owner(300, 200, 400, 200); // right edge at x = 699
        // One pixel past the right edge plus the gap of 8: 699 + 1 + 8 = 708.
        QTest::newRow("room on the right") << owner << QSize(300, 300) << QPoint(708, 200);
        // On the right 1208 + 300 passes 1280, so it goes left: 800 - 8 - 300 = 492.
        QTest::newRow("room on the left only") << QRect(800, 200, 400, 200) << QSize(300, 300) << QPoint(492, 200);
        QTest::newRow("no room: over the owner, at the larger side")
            << owner << QSize(600, 300) << QPoint(680, 200);
        // 700 pixels are free on the left against 180 on the right; 700 - 8 - 700 = -8 is then
        // held at 0.
        QTest::newRow("no room, larger side left")
            << QRect(700, 200, 400, 200) << QSize(700, 300) << QPoint(0, 200);
        QTest::newRow("low owner: lifted into the screen") << QRect(300, 700, 400, 60) << QSize(300, 300)
                                                          << QPoint(708, 500);
        QTest::newRow("owner above the screen") << QRect(300, -50, 400, 60) << QSize(300, 300) << QPoint(708, 0);
        QTest::newRow("larger than the screen") << owner << QSize(2000, 1000) << QPoint(0, 0);
    }
    void placeBeside()
    {
        QFETCH(QRect, owner);
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        const QRect screen(0, 0, 1280, 800);
        const QPoint at = PlaceBeside(owner, size, screen, 8);
        QCOMPARE(at, expected);
        // A window larger than the work area cannot lie inside it, so that row checks the position
        // alone.
        if (size.width() <= screen.width() && size.height() <= screen.height())
            QVERIFY(screen.contains(QRect(at, size)));
    }

    // F1's window opens next to the dialog, not at the screen's corner; Escape closes it,
    // and the next F1 opens it afresh.
    void opensBesideItsOwnerAndEscapeClosesIt()
    {
        QWidget owner;
        owner.resize(300, 150);
        const QRect screen = owner.screen()->availableGeometry();
        // Near the left edge, so that the help window has room on the owner's right.
        owner.move(screen.left() + 20, screen.top() + 40);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner, guitest::kGiveUpMs));

        for (int round = 0; round < 2; ++round) {
            QVERIFY(OpenHelpWindow(&owner));
            auto* help = owner.findChild<HelpWindow*>();
            QVERIFY(help);
            QVERIFY(QTest::qWaitForWindowExposed(help, guitest::kGiveUpMs));
            QCOMPARE(help->frameGeometry().top(), owner.frameGeometry().top());
            QVERIFY(help->frameGeometry().left() > owner.frameGeometry().right());
            QVERIFY(screen.contains(help->frameGeometry()));

            // The QPointer turns null when the window is deleted, which tells deletion from mere
            // hiding.
            QPointer<HelpWindow> alive(help);
            QTest::keyClick(help->findChild<QTextBrowser*>(), Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(!alive, guitest::kGiveUpMs); // closed, and gone with it
            QVERIFY(owner.isVisible());
        }
    }

    // A second F1 raises the open window where it is.
    void secondOpenKeepsTheWindow()
    {
        QWidget owner;
        owner.show();
        QVERIFY(OpenHelpWindow(&owner));
        auto* help = owner.findChild<HelpWindow*>();
        // An offset that placing the window again would undo, so the position check below shows
        // that it was left alone.
        help->move(help->pos() + QPoint(5, 7));
        const QPoint moved = help->pos();
        QVERIFY(OpenHelpWindow(&owner));
        QCOMPARE(owner.findChildren<HelpWindow*>().size(), 1);
        QCOMPARE(owner.findChild<HelpWindow*>()->pos(), moved);
    }
};

std::unique_ptr<QObject> MakeHelpWindowTest()
{
    return std::make_unique<HelpWindowTest>();
}

#include "help_window_test.moc"
