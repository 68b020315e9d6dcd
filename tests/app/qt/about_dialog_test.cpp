/*
 * Checks the About box in two ways: built but never shown, for its texts, icon and geometry, then
 * run modally, for the code each way of closing it returns. Positions are compared in dialog units
 * mapped through the box's own font, so the expected pixels follow the font in use.
 */
#include "app/qt/CAboutDlg.h"
#include "app/qt/dialog_units.h"
#include "gui_test_util.h"
#include "app/resource_ids.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

class AboutDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void contentAndLayout()
    {
        CAboutDlg about;
        QCOMPARE(about.windowTitle(), QStringLiteral("A propos de Lexigril"));
        QVERIFY(!about.windowIcon().isNull());
        const DialogBaseUnits units = BaseUnitsOf(about.font());
        // With base units of 8 by 16, for example, 235 by 55 dialog units come to 470 by 110
        // pixels.
        QCOMPARE(about.size(), MapDialogRect(units, {0, 0, 235, 55}).size());

        auto* icon = about.findChild<QLabel*>("aboutIcon");
        QVERIFY(icon);
        QVERIFY(!icon->pixmap().isNull());
        QCOMPARE(icon->geometry().topLeft(), MapDialogRect(units, {11, 17, 20, 20}).topLeft());

        auto* version = about.findChild<QLabel*>("aboutVersion");
        QVERIFY(version);
        QCOMPARE(version->text(), QStringLiteral("Lexigril version 1.1"));
        QCOMPARE(version->geometry(), MapDialogRect(units, {40, 10, 119, 8}));

        auto* ok = about.findChild<QPushButton*>("1");
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->geometry(), MapDialogRect(units, {178, 7, 50, 14}));
    }

    // Every way out of the box, with the code DoModal returns.
    void endCodes_data()
    {
        // The number picks the case in the switch of endCodes; 3 falls to its default.
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("code");
        QTest::newRow("click OK") << 0 << ids::IDOK;
        QTest::newRow("Enter") << 1 << ids::IDOK;
        QTest::newRow("Escape") << 2 << ids::IDCANCEL;
        QTest::newRow("close box") << 3 << ids::IDCANCEL;
    }
    void endCodes()
    {
        QFETCH(int, way);
        QFETCH(int, code);
        QWidget owner;
        owner.show();
        CAboutDlg about(&owner);
        QWidget* focused = nullptr;
        // Set up before DoModal, which holds this function until the box closes. The focus is only
        // recorded here: a failing QCOMPARE would return from the lambda before the switch and
        // leave the box open.
        guitest::WhenShown<CAboutDlg>([&](CAboutDlg* box) {
            focused = QApplication::focusWidget();
            switch (way) {
            case 0: box->findChild<QPushButton*>("1")->click(); break;
            case 1: QTest::keyClick(box, Qt::Key_Return); break;
            case 2: QTest::keyClick(box, Qt::Key_Escape); break;
            default: box->close(); break;
            }
        });
        QCOMPARE(about.DoModal(), code);
        QCOMPARE(focused, about.findChild<QPushButton*>("1"));
        QVERIFY(owner.isEnabled());
    }
};

// The class is defined in this .cpp, so the runner gets it as a plain QObject, which it then owns.
std::unique_ptr<QObject> MakeAboutDialogTest()
{
    return std::make_unique<AboutDialogTest>();
}

#include "about_dialog_test.moc"
