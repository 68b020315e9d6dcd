#include "app/win32/link_text.h"

#include <commctrl.h>
#include <initguid.h> // defines the annotation GUIDs of oleacc.h here
#include <oleacc.h>

namespace {

constexpr UINT_PTR kSubclassId = 1001;

// The annotation service of the system, or null (COM not initialised on this thread).
IAccPropServices* AnnotationService()
{
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(&services))))
        return nullptr;
    return services;
}

MSAAPROPID g_roleProperty = PROPID_ACC_ROLE;

LRESULT CALLBACK LinkProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_NCDESTROY:
        if (IAccPropServices* services = AnnotationService()) {
            services->ClearHwndProps(hWnd, OBJID_CLIENT, CHILDID_SELF, &g_roleProperty, 1);
            services->Release();
        }
        RemoveWindowSubclass(hWnd, LinkProc, kSubclassId);
        break;
    }
    return DefSubclassProc(hWnd, message, wParam, lParam);
}

} // namespace

void MakeLinkText(HWND control)
{
    if (!control)
        return;
    SetWindowSubclass(control, LinkProc, kSubclassId, 0);
    if (IAccPropServices* services = AnnotationService()) {
        VARIANT role{};
        role.vt = VT_I4;
        role.lVal = ROLE_SYSTEM_LINK;
        services->SetHwndProp(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, role);
        services->Release();
    }
}
