/*
 * Checks, on real QMessageBox objects, that a box is shrunk to a given height through its label's
 * font, and that message boxes can be diverted to a hook. The first test measures boxes through
 * their layout without showing them; the second sends one call to the hook and one to a real box.
 */
#include "gui_test_util.h"
#include "app/qt/message_box.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

QString Listing(int words)
{
    QString text;
    for (int i = 0; i < words; ++i)
        text += QStringLiteral("anticonstitutionnellement%1\n").arg(i);
    return text;
}

int Height(QMessageBox& box)
{
    // Recomputes the layout first, so that a font changed since the last measure counts in the
    // height.
    box.layout()->activate();
    return box.layout()->totalMinimumSize().height();
}

} // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A box taller than the room shrinks its text until it fits; one that fits is left
    // alone. The text itself never changes.
    void fitsItsTextIntoTheHeight()
    {
        QMessageBox tall(QMessageBox::NoIcon, QStringLiteral("Zelo - recherche"), Listing(30), QMessageBox::Ok);
        tall.setTextFormat(Qt::PlainText);
        const QFont before = tall.findChild<QLabel*>("qt_msgbox_label")->font();
        const int natural = Height(tall);
        const int room = natural / 2;
        FitMessageBoxToHeight(tall, room);
        QVERIFY2(Height(tall) <= room, qPrintable(QStringLiteral("%1 > %2").arg(Height(tall)).arg(room)));
        QVERIFY(tall.findChild<QLabel*>("qt_msgbox_label")->font().pointSizeF() < before.pointSizeF());
        // With a natural height of 600, room is 300 and the result must lie in 226..300.
        QVERIFY(Height(tall) > room * 3 / 4); // shrunk by steps, not to nothing
        QCOMPARE(tall.text(), Listing(30));

        QMessageBox small(QMessageBox::Information, QStringLiteral("Zelo - recherche de mots"),
                          QString::fromUtf8("Désolé, pas de mot correspondant"), QMessageBox::Ok);
        // The tall box's natural height leaves ample room for one line, so the font must stay the
        // default that `before` also holds.
        FitMessageBoxToHeight(small, natural);
        QCOMPARE(small.findChild<QLabel*>("qt_msgbox_label")->font(), before);
    }

    // The hook takes every box while it is set; without it the real box opens.
    void hookTakesTheBoxUntilCleared()
    {
        QStringList seen;
        SetMessageBoxHook([&](QWidget*, const QString& text, const QString& caption, QMessageBox::Icon) {
            seen << caption << text;
        });
        ShowMessageBox(nullptr, QStringLiteral("texte"), QStringLiteral("titre"), QMessageBox::Information);
        // Cleared before the comparison, which returns on failure: the hook refers to the local
        // `seen`.
        SetMessageBoxHook({});
        QCOMPARE(seen, (QStringList{"titre", "texte"}));

        QString shown;
        // Set up before the box opens, as `shown` is read right after ShowMessageBox returns.
        guitest::WhenShown<QMessageBox>([&](QMessageBox* box) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        ShowMessageBox(nullptr, QStringLiteral("vrai"), QStringLiteral("titre"), QMessageBox::NoIcon);
        QCOMPARE(shown, QStringLiteral("vrai"));
        QCOMPARE(seen.size(), 2);
    }
};

std::unique_ptr<QObject> MakeMessageBoxTest()
{
    return std::make_unique<MessageBoxTest>();
}

#include "message_box_test.moc"
