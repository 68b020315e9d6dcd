#include "app/win32/RazerizoDar.h"

#include "app/web_site.h"
#include "app/win32/CAboutDlg.h"
#include "app/win32/link_text.h"
#include "app/win32/message_box.h"
#include "app/win32/module.h"
#include "app/win32/resource.h"
#include "app/win32/wide_text.h"
#include "app/win32/window_placement.h"

#include <shellapi.h>
#include <utility>

namespace {

// A string of the resources, empty when it is missing.
std::wstring LoadResourceString(UINT id)
{
    const wchar_t* text = nullptr;
    // With a length of 0, LoadStringW points at the resource's text instead of copying it.
    const int length = LoadStringW(ResourceModule(), id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 && text ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

// Posted by the grid check box when Alt+I has clicked it: the focus goes back to the field.
constexpr UINT kFocusField = WM_APP + 1;

bool AltHeld()
{
    return GetKeyState(VK_MENU) < 0;
}

bool ModifierHeld()
{
    return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
}

} // namespace

RazerizoDar::RazerizoDar(HWND pParent)
    : m_pParent(pParent)
    , m_hIcon(LoadIconW(ResourceModule(), MAKEINTRESOURCEW(IDR_MAINFRAME)))
    , m_hSmallIcon(static_cast<HICON>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                 LR_SHARED)))
    , m_composeReport([](std::string_view pattern, MatchMode mode) { return ComposeSearchReport(pattern, mode); })
    , m_openAddress([](const char* address) {
        // Nothing is shown when no program can open the address.
        ShellExecuteA(nullptr, nullptr, address, nullptr, nullptr, SW_SHOW);
    })
{
}

// The icons are shared: the system frees them with the module.
RazerizoDar::~RazerizoDar() = default;

INT_PTR RazerizoDar::DoModal()
{
    return DialogBoxParamW(ResourceModule(), MAKEINTRESOURCEW(IDD_LEXIGRIL_DIALOG), m_pParent, DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

void RazerizoDar::SetReportComposer(ReportComposer composer)
{
    m_composeReport = std::move(composer);
}

void RazerizoDar::SetHelpHandler(std::function<void()> handler)
{
    m_onHelp = std::move(handler);
}

void RazerizoDar::SetAddressOpener(AddressOpener opener)
{
    m_openAddress = std::move(opener);
}

INT_PTR CALLBACK RazerizoDar::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hWnd, DWLP_USER, lParam);
        reinterpret_cast<RazerizoDar*>(lParam)->m_hWnd = hWnd;
    }
    auto* self = reinterpret_cast<RazerizoDar*>(GetWindowLongPtrW(hWnd, DWLP_USER));
    if (!self)
        return FALSE;
    const INT_PTR result = self->OnMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hWnd, DWLP_USER, 0);
        self->m_hWnd = nullptr;
        self->m_patternEdit = nullptr;
    }
    return result;
}

INT_PTR RazerizoDar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_SYSCOMMAND:
        return OnSysCommand(static_cast<UINT>(wParam), lParam);
    case WM_PAINT:
        return OnPaint();
    case WM_QUERYDRAGICON:
        return reinterpret_cast<INT_PTR>(OnQueryDragIcon());
    case kFocusField:
        SetFocus(m_patternEdit);
        return TRUE;
    case WM_HELP:
        if (!ModifierHeld())
            OnHelp();
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_WEBSITE:
            if (HIWORD(wParam) == STN_CLICKED)
                OnWebLink();
            return TRUE;
        case IDC_SEARCH:
            if (HIWORD(wParam) == BN_CLICKED)
                OnSearch();
            return TRUE;
        case IDC_GRID:
            // Alt+I checks or clears the box and leaves the typing in the field (the
            // dialog manager would leave the focus on the box).
            if (HIWORD(wParam) == BN_CLICKED && AltHeld())
                PostMessageW(m_hWnd, kFocusField, 0, 0);
            return TRUE;
        case IDOK:
            OnOK();
            return TRUE;
        case IDCANCEL:
            OnCancel();
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

BOOL RazerizoDar::OnInitDialog()
{
    DoDataExchange(false);

    // The About item at the end of the system menu, after a separator; neither when
    // string 101 is missing.
    if (HMENU sysMenu = GetSystemMenu(m_hWnd, FALSE)) {
        const std::wstring about = LoadResourceString(IDS_ABOUTBOX);
        if (!about.empty()) {
            AppendMenuW(sysMenu, MF_SEPARATOR, 0, nullptr);
            AppendMenuW(sysMenu, MF_STRING, IDM_ABOUTBOX, about.c_str());
        }
    }

    SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hSmallIcon ? m_hSmallIcon : m_hIcon));

    CentreDialog(m_hWnd);
    MakeLinkText(GetDlgItem(m_hWnd, IDC_WEBSITE));

    // Otherwise the first tab stop, "Quitter", would take the focus and with it Enter.
    SetFocus(m_patternEdit);
    return FALSE;
}

void RazerizoDar::DoDataExchange(bool saveAndValidate)
{
    if (!m_patternEdit)
        m_patternEdit = GetDlgItem(m_hWnd, IDC_PATTERN);
    if (saveAndValidate) {
        // The whole text, however long: its length is the control's.
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(m_patternEdit)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(m_patternEdit, text.data(), static_cast<int>(text.size()))));
        m_pattern = std::move(text);
    } else {
        SetWindowTextW(m_patternEdit, m_pattern.c_str());
    }
}

bool RazerizoDar::OnSysCommand(UINT nID, LPARAM /*lParam*/)
{
    if ((nID & 0xFFF0) != IDM_ABOUTBOX)
        return false;
    CAboutDlg dlgAbout(m_hWnd);
    dlgAbout.DoModal();
    return true;
}

bool RazerizoDar::OnPaint()
{
    if (!IsIconic(m_hWnd))
        return false;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client;
    GetClientRect(m_hWnd, &client);
    const POINT origin = IconOrigin(client, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    DrawIcon(dc, origin.x, origin.y, m_hIcon);
    EndPaint(m_hWnd, &paint);
    return true;
}

HCURSOR RazerizoDar::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}

void RazerizoDar::OnWebLink()
{
    m_openAddress(lexigril::settings::kWebSite);
}

void RazerizoDar::OnSearch()
{
    DoDataExchange(true);
    const MatchMode mode =
        IsDlgButtonChecked(m_hWnd, IDC_GRID) == BST_CHECKED ? MatchMode::Grid : MatchMode::Exact;

    const std::string pattern = PatternFromField(m_pattern, mode);

    const SearchReport report = m_composeReport(pattern, mode);
    const UINT style = report.style == SearchReport::Style::Information ? MB_ICONINFORMATION : MB_OK;
    ShowMessageBox(m_hWnd, WideFromWindows1252(report.text), WideFromWindows1252(report.caption), style);

    // The next pattern replaces this one as it is typed.
    SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_patternEdit), TRUE);
}

void RazerizoDar::OnOK()
{
    DoDataExchange(true);
    EndDialog(m_hWnd, IDOK);
}

void RazerizoDar::OnCancel()
{
    EndDialog(m_hWnd, IDCANCEL);
}

void RazerizoDar::OnHelp()
{
    if (m_onHelp)
        m_onHelp();
}
