#include "app/win32/help_dialog.h"

#include "app/help_text.h"
#include "app/win32/module.h"
#include "app/win32/resource.h"
#include "app/win32/window_placement.h"

namespace {

// A multi-line edit control breaks lines at "\r\n" only.
std::wstring WithCarriageReturns(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size() + text.size() / 16);
    for (wchar_t c : text) {
        if (c == L'\n')
            out += L'\r';
        out += c;
    }
    return out;
}

INT_PTR CALLBACK HelpDialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        HWND text = GetDlgItem(hWnd, IDC_HELP_TEXT);
        SetWindowTextW(text, WithCarriageReturns(HelpText()).c_str());
        CentreDialog(hWnd);
        // The focus in the text, so that the arrows and Page Down scroll it, without the
        // selection of the whole text that the dialog manager would make.
        SetFocus(text);
        SendMessageW(text, EM_SETSEL, 0, 0);
        return FALSE;
    }
    case WM_CTLCOLORSTATIC:
        // The read-only text on the background of a document, not of the dialog.
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(hWnd, IDC_HELP_TEXT)) {
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
            SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
        }
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(hWnd, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

INT_PTR ShowHelpDialog(HWND owner)
{
    return DialogBoxParamW(ResourceModule(), MAKEINTRESOURCEW(IDD_HELP), owner, HelpDialogProc, 0);
}

const std::wstring& HelpText()
{
    static const std::wstring text = [] {
        const std::string utf8 = HelpPlainText(HelpFor::Win32);
        const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
        return wide;
    }();
    return text;
}
