/*
 * Checks the conversion of dialog units to pixels from the bottom up: the rounding division, then
 * the mapping of a rectangle, then the base units a font gives. The first two are table tests,
 * where each _data slot fills the rows that the slot of the same name fetches one by one. Their
 * base units are fixed numbers, so the results do not depend on the machine's fonts.
 */
#include "app/qt/dialog_units.h"

#include <QTest>
#include <memory>

class DialogUnitsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mulDivRoundsHalfAwayFromZero_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("expected");
        QTest::newRow("exact") << 8 << 6 << 4 << 12;
        QTest::newRow("below half") << 45 << 13 << 8 << 73;      // 73.125
        QTest::newRow("above half") << 59 << 13 << 8 << 96;      // 95.875
        QTest::newRow("half up") << 227 << 6 << 4 << 341;        // 340.5
        QTest::newRow("negative half") << -3 << 6 << 4 << -5;    // -4.5
        QTest::newRow("negative divisor") << 3 << 6 << -4 << -5; // -4.5
        // The product 6 * 2^30 = 6442450944 does not fit in 32 bits, so it must be held wider
        // until it is divided by 8.
        QTest::newRow("no overflow") << (1 << 30) << 6 << 8 << 805306368;
        QTest::newRow("divide by zero") << 5 << 6 << 0 << 0;
    }
    void mulDivRoundsHalfAwayFromZero()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, expected);
        QCOMPARE(MulDiv(a, b, c), expected);
    }

    // Corners map separately, so a width depends on where the rectangle starts.
    void mapDialogRectMapsCorners_data()
    {
        QTest::addColumn<int>("cx");
        QTest::addColumn<int>("cy");
        QTest::addColumn<QRect>("dialogUnits");
        QTest::addColumn<QRect>("pixels");
        // Left 227*6/4 = 340.5 gives 341 and right 277*6/4 = 415.5 gives 416, hence a width of 75.
        QTest::newRow("Quitter, 6x13") << 6 << 13 << QRect(227, 45, 50, 14) << QRect(341, 73, 75, 23);
        QTest::newRow("Rechercher, 7x14") << 7 << 14 << QRect(227, 25, 50, 14) << QRect(397, 44, 88, 24);
        QTest::newRow("odd start") << 6 << 13 << QRect(1, 1, 1, 1) << QRect(2, 2, 1, 1);
        // From 3 to 4.5, rounded to 5: two pixels, where the same width at x = 1 gave one.
        QTest::newRow("even start") << 6 << 13 << QRect(2, 0, 1, 8) << QRect(3, 0, 2, 13);
        QTest::newRow("empty") << 6 << 13 << QRect(10, 10, 0, 0) << QRect(15, 16, 0, 0);
    }
    void mapDialogRectMapsCorners()
    {
        QFETCH(int, cx);
        QFETCH(int, cy);
        QFETCH(QRect, dialogUnits);
        QFETCH(QRect, pixels);
        QCOMPARE(MapDialogRect({cx, cy}, dialogUnits), pixels);
    }

    // The base units follow the font: a larger font gives larger units.
    void baseUnitsFollowTheFont()
    {
        QFont small = QApplication::font();
        small.setPointSize(8);
        QFont large = small;
        large.setPointSize(20);
        // Just the order is compared, since the pixel sizes depend on the installed fonts.
        const DialogBaseUnits a = BaseUnitsOf(small);
        const DialogBaseUnits b = BaseUnitsOf(large);
        QVERIFY(a.cx > 0 && a.cy > 0);
        QVERIFY(b.cx > a.cx);
        QVERIFY(b.cy > a.cy);
    }
};

std::unique_ptr<QObject> MakeDialogUnitsTest()
{
    return std::make_unique<DialogUnitsTest>();
}

#include "dialog_units_test.moc"
