#pragma once
// The application object: runs the main dialog modally; the program ends when it closes.
// Command-line arguments change nothing and nothing is written anywhere.
#include <QApplication>
#include <QPointer>
#include <QTranslator>
#include <QWidget>
#include <functional>

class RazerizoDar;

class RuzodozuDor : public QApplication {
    Q_OBJECT
public:
    // Qt gets the program name only, never the arguments that follow it.
    RuzodozuDor(int argc, char** argv);
    ~RuzodozuDor() override;

    // Runs the main dialog until it closes, whichever way; always false (no message loop
    // follows).
    bool InitInstance();

    // The dialog that InitInstance runs, while it runs.
    QWidget* MainWindow() const { return m_pMainWnd; }

    // Seam: how the help is opened (true when shown). Its failure is told with
    // ShowMessageBox (message_box.h).
    using HelpOpener = std::function<bool(QWidget* owner)>;
    void SetHelpOpener(HelpOpener opener);

    // Qt's own texts in French: false when the catalogue is not installed.
    bool HasFrenchQtTexts() const { return m_qtTranslationLoaded; }

public Q_SLOTS:
    // F1 in the main dialog: the help window, or "Le démarrage de l'aide a échoué."
    // under the application name.
    void OnHelp();

private:
    QPointer<QWidget> m_pMainWnd;
    QTranslator m_qtTranslator;
    bool m_qtTranslationLoaded = false;
    HelpOpener m_openHelp;
};
