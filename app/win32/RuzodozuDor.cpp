#include "app/win32/RuzodozuDor.h"

#include "app/win32/RazerizoDar.h"
#include "app/win32/help_dialog.h"

#include <commctrl.h>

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
    // The themed controls that the manifest asks for.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    RazerizoDar dlg;
    m_pMainWnd = &dlg;
    dlg.SetHelpHandler([this] { OnHelp(); });
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

int RuzodozuDor::ExitInstance()
{
    return 0;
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
