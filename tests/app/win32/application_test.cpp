// The application object around the main dialog, the web-site text as a link and the clue
// field as screen readers name it, in process under the system's dialog manager (Wine in
// CI). Needs a display.
#include "app/win32/RazerizoDar.h"
#include "app/win32/RuzodozuDor.h"
#include "app/win32/resource.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <initguid.h> // the annotation GUIDs of oleacc.h
#include <oleacc.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace {

// Runs `fn` once from the modal loop that is running 50 ms from now.
void FromTheModalLoop(std::function<void()> fn)
{
    static std::function<void()> pending;
    pending = std::move(fn);
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        std::function<void()> run = std::move(pending);
        pending = nullptr;
        if (run)
            run();
    });
}

// The accessible role that a screen reader reads for the window, or 0.
LONG RoleOf(HWND hWnd)
{
    LONG role = 0;
    IAccessible* accessible = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(hWnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&accessible)))) {
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        VARIANT value{};
        if (SUCCEEDED(accessible->get_accRole(self, &value)) && value.vt == VT_I4)
            role = value.lVal;
        accessible->Release();
    }
    return role;
}

// The accessible name that a screen reader reads for the window, or "(none)".
std::wstring NameOf(HWND hWnd)
{
    std::wstring name = L"(none)";
    IAccessible* accessible = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(hWnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&accessible)))) {
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR text = nullptr;
        if (SUCCEEDED(accessible->get_accName(self, &text)) && text)
            name = text;
        SysFreeString(text);
        accessible->Release();
    }
    return name;
}

// Whether this system's accessibility honours Dynamic Annotation (Windows does; Wine 8
// does not): a role set on a window of the test's own is read back.
bool AnnotationsAreRead()
{
    HWND probe = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    IAccPropServices* services = nullptr;
    bool read = false;
    if (probe && SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
        VARIANT role{};
        role.vt = VT_I4;
        role.lVal = ROLE_SYSTEM_GRAPHIC;
        if (SUCCEEDED(services->SetHwndProp(probe, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, role)))
            read = RoleOf(probe) == ROLE_SYSTEM_GRAPHIC;
        MSAAPROPID property = PROPID_ACC_ROLE;
        services->ClearHwndProps(probe, OBJID_CLIENT, CHILDID_SELF, &property, 1);
        services->Release();
    }
    if (probe)
        DestroyWindow(probe);
    return read;
}

// COM's apartment on this thread, or CO_E_NOTINITIALIZED.
HRESULT Apartment(APTTYPE& type)
{
    APTTYPEQUALIFIER qualifier;
    return CoGetApartmentType(&type, &qualifier);
}

} // namespace

TEST(ApplicationTest, RunsTheDialogInASingleThreadedApartmentAndEndsIt)
{
    APTTYPE type{};
    ASSERT_EQ(Apartment(type), CO_E_NOTINITIALIZED) << "COM is already set up on the test's thread";
    // COM's state as the dialog's window is made: later the system's input method sets
    // up an apartment of its own on a thread that has windows.
    static HRESULT atDialog;
    static APTTYPE typeAtDialog;
    static HHOOK hook;
    atDialog = E_FAIL;
    hook = SetWindowsHookExW(WH_CBT, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        wchar_t name[16] = {};
        if (code == HCBT_CREATEWND && atDialog == E_FAIL &&
            GetClassNameW(reinterpret_cast<HWND>(wParam), name, 16) && std::wstring(name) == L"#32770")
            atDialog = Apartment(typeAtDialog);
        return CallNextHookEx(hook, code, wParam, lParam);
    }, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    FromTheModalLoop([] { EndDialog(RuzodozuDor::MainWindow(), IDCANCEL); });
    RuzodozuDor app;
    EXPECT_FALSE(app.InitInstance());
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(app.ExitInstance(), 0);
    // The shell's calls (ShellExecute) want a single-threaded apartment.
    EXPECT_EQ(atDialog, S_OK);
    EXPECT_TRUE(typeAtDialog == APTTYPE_STA || typeAtDialog == APTTYPE_MAINSTA) << typeAtDialog;
    EXPECT_EQ(Apartment(type), CO_E_NOTINITIALIZED) << "COM is left as it was found";
}

TEST(ApplicationTest, WebSiteTextIsALinkToTheMouseAndToAScreenReader)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    RazerizoDar dlg;
    HCURSOR overLink = nullptr, overButton = nullptr;
    LRESULT handled = FALSE;
    LONG role = 0;
    FromTheModalLoop([&] {
        HWND hWnd = dlg.GetSafeHwnd();
        HWND link = GetDlgItem(hWnd, IDC_WEBSITE);
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        handled = SendMessageW(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        overLink = GetCursor();
        // A button is no link.
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        HWND button = GetDlgItem(hWnd, IDC_SEARCH);
        SendMessageW(button, WM_SETCURSOR, reinterpret_cast<WPARAM>(button), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        overButton = GetCursor();
        role = RoleOf(link);
        EndDialog(hWnd, IDCANCEL);
    });
    dlg.DoModal();
    const bool annotationsAreRead = AnnotationsAreRead();
    CoUninitialize();
    EXPECT_TRUE(handled);
    EXPECT_EQ(overLink, LoadCursorW(nullptr, IDC_HAND));
    EXPECT_EQ(overButton, LoadCursorW(nullptr, IDC_ARROW));
    if (annotationsAreRead)
        EXPECT_EQ(role, ROLE_SYSTEM_LINK);
    else
        std::printf("note: this system reads no Dynamic Annotation; the link's role (%ld) is not checked\n", role);
}

// The clue field has no text of its own to be named by: the label before it in the
// template names it ("&Définition :" without its mnemonic mark).
TEST(ApplicationTest, ClueFieldIsNamedAfterItsLabelForAScreenReader)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    RazerizoDar dlg;
    std::wstring name;
    FromTheModalLoop([&] {
        HWND hWnd = dlg.GetSafeHwnd();
        SendMessageW(GetDlgItem(hWnd, IDC_ALL_ANSWERS), BM_CLICK, 0, 0);
        name = NameOf(GetDlgItem(hWnd, IDC_DEFINITION));
        EndDialog(hWnd, IDCANCEL);
    });
    dlg.DoModal();
    CoUninitialize();
    EXPECT_EQ(name.rfind(L"Définition", 0), 0u) << "named \"" << std::string(name.begin(), name.end()) << '"';
}
