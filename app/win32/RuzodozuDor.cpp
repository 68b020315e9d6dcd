#include "app/win32/RuzodozuDor.h"

#include "app/win32/RazerizoDar.h"
#include "app/win32/help_dialog.h"

#include <commctrl.h>
#include <objbase.h>

namespace {

// The one application object of the process.
RuzodozuDor* g_app = nullptr;

} // namespace

RuzodozuDor::RuzodozuDor()
{
    g_app = this;
}

RuzodozuDor::~RuzodozuDor()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL RuzodozuDor::InitInstance()
{
    // The shell (ShellExecute of the web site) and the accessibility services expect COM
    // in a single-threaded apartment on the thread that calls them.
    m_comInitialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));

    // The themed controls that the manifest asks for.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    RazerizoDar dlg;
    m_pMainWnd = &dlg;
    dlg.SetHelpHandler([this] { OnHelp(); });
    // -1: the dialog could not be made (a template missing, no memory); the process fails.
    m_exitCode = dlg.DoModal() == -1 ? 1 : 0;
    m_pMainWnd = nullptr;
    return FALSE;
}

int RuzodozuDor::ExitInstance()
{
    if (m_comInitialised)
        CoUninitialize();
    m_comInitialised = false;
    return m_exitCode;
}

void RuzodozuDor::OnHelp()
{
    // F1 in the help box itself would open a second one.
    if (m_inHelp)
        return;
    m_inHelp = true;
    HWND main = MainWindow();
    // Over the About box when it is open, else over the main dialog.
    ShowHelpDialog(main ? GetLastActivePopup(main) : GetActiveWindow());
    m_inHelp = false;
}

HWND RuzodozuDor::MainWindow()
{
    return g_app && g_app->m_pMainWnd ? g_app->m_pMainWnd->GetSafeHwnd() : nullptr;
}
