/*
 * Starts Qt with an argument list of its own, loads Qt's French texts, then runs the main dialog
 * modally and answers its help signal for as long as it is open.
 */
#include "app/qt/RuzodozuDor.h"

#include "app/qt/RazerizoDar.h"
#include "app/qt/help_window.h"
#include "app/qt/message_box.h"

#include "app/web_site.h"

#include <QLibraryInfo>

namespace {

// QApplication keeps a reference to argc for its whole life.
int& QtArgc()
{
    static int argc = 1;
    return argc;
}

// Passes on argv[0] alone, closed by a null to match the count of 1, so an option such as -style
// never reaches Qt. A null or empty name leaves the built-in one.
char** QtArgv(char** argv)
{
    static char programName[] = "lexigril";
    static char* qtArgv[] = {programName, nullptr};
    if (argv && argv[0] && argv[0][0])
        qtArgv[0] = argv[0];
    return qtArgv;
}

} // namespace

RuzodozuDor::RuzodozuDor(int /*argc*/, char** argv)
    : QApplication(QtArgc(), QtArgv(argv))
    , m_openHelp(OpenHelpWindow)
{
    setDesktopFileName(QString::fromLatin1(lexigril::settings::kAppId));
    // Stock buttons and the field's editing menu speak French, whatever the locale.
    m_qtTranslationLoaded = m_qtTranslator.load(QStringLiteral("qtbase_fr"),
                                                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (m_qtTranslationLoaded)
        installTranslator(&m_qtTranslator);
}

RuzodozuDor::~RuzodozuDor() = default;

bool RuzodozuDor::InitInstance()
{
    RazerizoDar dlg;
    m_pMainWnd = &dlg;
    connect(&dlg, &RazerizoDar::helpRequested, this, &RuzodozuDor::OnHelp);
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return false;
}

// The opener must hold a callable: OnHelp invokes it unchecked, and an empty std::function throws.
void RuzodozuDor::SetHelpOpener(HelpOpener opener)
{
    m_openHelp = std::move(opener);
}

void RuzodozuDor::OnHelp()
{
    // Outside InitInstance the owner is the active modal widget, or null if there is none.
    QWidget* owner = m_pMainWnd ? m_pMainWnd.data() : activeModalWidget();
    if (!m_openHelp(owner))
        ShowMessageBox(owner, HelpFailedMessage(), applicationName(), QMessageBox::Warning);
}
