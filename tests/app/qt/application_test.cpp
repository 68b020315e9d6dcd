#include "app/qt/RazerizoDar.h"
#include "app/qt/RuzodozuDor.h"
#include "gui_test_util.h"
#include "app/qt/help_window.h"
#include "app/qt/message_box.h"

#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <memory>

namespace {
RuzodozuDor& App()
{
    return *static_cast<RuzodozuDor*>(QCoreApplication::instance());
}
} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The test runner passes its suite name and options: Qt sees none of them.
    void argumentsAreNotHandedToQt()
    {
        QCOMPARE(QCoreApplication::arguments().size(), 1);
    }

    // The desktop matches the window to its desktop entry by this id.
    void reportsTheDesktopId()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.example.lexigril.Lexigril"));
    }

    void qtTextsAreFrench()
    {
        QVERIFY(App().HasFrenchQtTexts());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    }

    // The whole run: InitInstance shows the dialog, F1 in it opens the help window, Escape
    // ends it and InitInstance returns.
    void initInstanceRunsTheDialogAndAnswersF1()
    {
        QString helpText;
        bool dialogWasMainWindow = false;
        auto shown = std::make_shared<bool>(false);
        guitest::WhenShown<RazerizoDar>(
            [&](RazerizoDar* dlg) {
                dialogWasMainWindow = App().MainWindow() == dlg;
                QTest::keyClick(dlg->findChild<QLineEdit*>("1000"), Qt::Key_F1);
                if (auto* help = dlg->findChild<HelpWindow*>(); help && help->isVisible())
                    helpText = help->findChild<QTextBrowser*>()->toPlainText();
                QTest::keyClick(dlg->findChild<QLineEdit*>("1000"), Qt::Key_Escape);
            },
            nullptr, shown);
        QCOMPARE(App().InitInstance(), false);
        QVERIFY(*shown);
        QVERIFY(dialogWasMainWindow);
        QCOMPARE(App().MainWindow(), nullptr);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The rules of the patterns, in French, the grid option with an example, and where
        // the words come from.
        for (const char* rule : {"maison", "ma#s#n", "mais*", "exactement un", "un ou plusieurs", "30 mots",
                                 "accents", "majuscules", "Ignorer accents et tirets", "Alt+I", "e#e",
                                 "aujourd'hui", "?", "*son", "Dicollecte", "hunspell-fr 7.0", "MPL-2.0",
                                 "wfrench", "GPL-2.0-or-later"})
            QVERIFY2(helpText.contains(QString::fromUtf8(rule)), rule);
    }

    void helpThatCannotBeShownIsReported()
    {
        QStringList shown;
        App().SetHelpOpener([](QWidget*) { return false; });
        SetMessageBoxHook([&](QWidget*, const QString& text, const QString& caption, QMessageBox::Icon) {
            shown << caption << text;
        });
        App().OnHelp();
        App().SetHelpOpener(OpenHelpWindow);
        SetMessageBoxHook({});
        QCOMPARE(shown, (QStringList{QCoreApplication::applicationName(),
                                     QString::fromUtf8("Le démarrage de l'aide a échoué.")}));
        QVERIFY(!QCoreApplication::applicationName().isEmpty());
    }
};

std::unique_ptr<QObject> MakeApplicationTest()
{
    return std::make_unique<ApplicationTest>();
}

#include "application_test.moc"
