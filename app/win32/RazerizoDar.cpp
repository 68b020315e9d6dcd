#include "app/win32/RazerizoDar.h"

#include "app/web_site.h"
#include "app/win32/CAboutDlg.h"
#include "app/win32/link_text.h"
#include "app/win32/message_box.h"
#include "app/win32/module.h"
#include "app/win32/resource.h"
#include "app/win32/wide_text.h"
#include "app/win32/window_placement.h"

#include <commctrl.h>
#include <new>
#include <shellapi.h>
#include <stdexcept>
#include <utility>
#include <windowsx.h>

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
// Posted when the field or the grid box changed while the answers list shows: one search
// for however many changes came before it runs.
constexpr UINT kRefreshList = WM_APP + 2;
// Posted when memory ran out in a handler: the box is shown once that handler is done
// (the list may have been drawing a row).
constexpr UINT kReportOutOfMemory = WM_APP + 3;

// The timer of the count line's "copied" notice.
constexpr UINT_PTR kCopiedTimer = 1;

// The clue field's subclass, which takes Escape while it holds a clue.
constexpr UINT_PTR kEscapeSubclass = 1;

// The client area in dialog units: the template's, and with the answers list shown.
constexpr int kClientWidth = 284;
constexpr int kClientHeight = 116;
constexpr int kAnswersClientHeight = 268;
// The list in the template, the count line above it, the line of why its focused word is
// related under it.
constexpr RECT kListUnits{7, 141, 7 + 270, 141 + 108};
constexpr POINT kReasonUnits{7, 251};

// The controls of the answers pane, shown and hidden together, in the template's order.
constexpr int kAnswersPane[] = {IDC_DEFINITION_LABEL, IDC_DEFINITION, IDC_MATCH_COUNT, IDC_MATCHES, IDC_MATCH_REASON};

// The clue field asks the dialog manager for Escape while it holds a clue, and clears it
// (undoably, as a deletion); empty, it leaves Escape to the dialog, which closes.
LRESULT CALLBACK ClearOnEscape(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                               DWORD_PTR /*data*/)
{
    switch (message) {
    case WM_GETDLGCODE: {
        LRESULT result = DefSubclassProc(field, message, wParam, lParam);
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && GetWindowTextLengthW(field) > 0)
            result |= DLGC_WANTMESSAGE;
        return result;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            if (GetWindowTextLengthW(field) > 0) {
                SendMessageW(field, EM_SETSEL, 0, -1);
                SendMessageW(field, WM_CLEAR, 0, 0);
            }
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == VK_ESCAPE)
            return 0; // no beep for the key's character
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(field, ClearOnEscape, kEscapeSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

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
    , m_findMatches([](std::string_view pattern, MatchMode mode, const ClueRanking& ranking) {
        return MatchList::FindRanked(pattern, mode, ranking);
    })
    , m_rankClue([](std::string_view clue) { return ClueRanking::Rank(clue); })
    , m_loadAhead(&ClueRanking::LoadAhead)
    , m_outOfMemoryText(WideFromWindows1252(report_text::kOutOfMemory))
    , m_outOfMemoryCaption(WideFromWindows1252(report_text::kCaption))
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
    // The answers list of the template.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    return DialogBoxParamW(ResourceModule(), MAKEINTRESOURCEW(IDD_LEXIGRIL_DIALOG), m_pParent, DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

void RazerizoDar::SetReportComposer(ReportComposer composer)
{
    m_composeReport = std::move(composer);
}

void RazerizoDar::SetMatchFinder(MatchFinder finder)
{
    m_findMatches = std::move(finder);
}

void RazerizoDar::SetClueRanker(ClueRanker ranker)
{
    m_rankClue = std::move(ranker);
    m_loadAhead = nullptr;
}

void RazerizoDar::SetDataLoader(DataLoader loader)
{
    m_loadAhead = std::move(loader);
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
    // No exception crosses into the system's dialog manager: memory that runs out in a
    // handler is said in a box once the handler is done, and the dialog goes on.
    INT_PTR result = TRUE;
    try {
        result = self->OnMessage(message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        self->ReportOutOfMemoryLater();
    } catch (const std::length_error&) {
        self->ReportOutOfMemoryLater();
    }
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
    case kRefreshList:
        if (m_refreshPending)
            RefreshList();
        return TRUE;
    case kReportOutOfMemory:
        m_outOfMemoryPending = false;
        ShowOutOfMemory();
        return TRUE;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        if (header && header->idFrom == IDC_MATCHES && m_answers.OnNotify(*header, result))
            return Answer(result);
        return FALSE;
    }
    case WM_CONTEXTMENU:
        if (m_showingAnswers && reinterpret_cast<HWND>(wParam) == GetDlgItem(m_hWnd, IDC_MATCHES)) {
            m_answers.OnContextMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return TRUE;
        }
        return FALSE;
    case WM_TIMER:
        return m_answers.OnTimer(wParam);
    case WM_DESTROY:
        m_answers.Detach();
        return FALSE;
    case WM_SIZE:
        if (m_showingAnswers && wParam != SIZE_MINIMIZED)
            LayoutAnswers();
        return FALSE;
    case WM_GETMINMAXINFO:
        // With the list, the dialog is as wide as ever and at least as tall as it opens.
        if (m_showingAnswers) {
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            const SIZE least = WindowSizeFor(kClientWidth, kAnswersClientHeight);
            limits->ptMinTrackSize = POINT{least.cx, least.cy};
            limits->ptMaxTrackSize.x = least.cx;
            return Answer(0);
        }
        return FALSE;
    case WM_NCHITTEST:
        // Only the top and bottom edges size it: the side edges and corners are frame.
        if (m_showingAnswers) {
            LRESULT hit = DefWindowProcW(m_hWnd, message, wParam, lParam);
            if (hit == HTLEFT || hit == HTRIGHT)
                hit = HTBORDER;
            else if (hit == HTTOPLEFT || hit == HTTOPRIGHT)
                hit = HTTOP;
            else if (hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT)
                hit = HTBOTTOM;
            return Answer(hit);
        }
        return FALSE;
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
            // Enter in the answers list stays there (NM_RETURN).
            if (HIWORD(wParam) == BN_CLICKED)
                OnSearch();
            return TRUE;
        case IDC_PATTERN:
        case IDC_DEFINITION:
            if (HIWORD(wParam) == EN_CHANGE)
                ScheduleRefresh();
            else if (HIWORD(wParam) == EN_SETFOCUS && LOWORD(wParam) == IDC_DEFINITION && m_loadAhead &&
                     !m_loadingAhead.valid())
                m_loadingAhead = m_loadAhead();
            return TRUE;
        case IDC_GRID:
        case IDC_ALL_ANSWERS:
            if (HIWORD(wParam) != BN_CLICKED)
                return TRUE;
            if (LOWORD(wParam) == IDC_GRID)
                ScheduleRefresh();
            else
                OnAllAnswers();
            // Alt+I and Alt+T check or clear the box and leave the typing in the field (the
            // dialog manager would leave the focus on the box).
            if (AltHeld())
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

    m_answers.Attach(m_hWnd, GetDlgItem(m_hWnd, IDC_MATCH_COUNT), GetDlgItem(m_hWnd, IDC_MATCHES),
                     GetDlgItem(m_hWnd, IDC_MATCH_REASON), kCopiedTimer);
    m_answers.SetReasoner([this](std::uint32_t position) { return ReasonFor(position); });
    SetWindowSubclass(GetDlgItem(m_hWnd, IDC_DEFINITION), ClearOnEscape, kEscapeSubclass, 0);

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

INT_PTR RazerizoDar::Answer(LRESULT result)
{
    SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}

MatchMode RazerizoDar::CurrentMode() const
{
    return IsDlgButtonChecked(m_hWnd, IDC_GRID) == BST_CHECKED ? MatchMode::Grid : MatchMode::Exact;
}

void RazerizoDar::ShowOutOfMemory()
{
    // The texts were made at the start; should the box fail all the same, nothing more
    // can be said.
    try {
        ShowMessageBox(m_hWnd, m_outOfMemoryText, m_outOfMemoryCaption, MB_ICONERROR);
    } catch (const std::exception&) {
    }
}

void RazerizoDar::ReportOutOfMemoryLater()
{
    if (!m_outOfMemoryPending && m_hWnd)
        m_outOfMemoryPending = PostMessageW(m_hWnd, kReportOutOfMemory, 0, 0) != FALSE;
}

void RazerizoDar::OnSearch()
{
    // The field where Enter was pressed: its text, selected, is replaced by the next one typed.
    HWND typed = m_patternEdit;
    if (m_showingAnswers) {
        // The list is the answer: no box.
        if (GetFocus() == GetDlgItem(m_hWnd, IDC_DEFINITION))
            typed = GetFocus();
        RefreshList();
    } else {
        DoDataExchange(true);
        const MatchMode mode = CurrentMode();
        const std::string pattern = PatternFromField(m_pattern, mode);
        try {
            const SearchReport report = m_composeReport(pattern, mode);
            UINT style = MB_OK;
            switch (report.style) {
            case SearchReport::Style::Information:
                style = MB_ICONINFORMATION;
                break;
            case SearchReport::Style::Error:
                style = MB_ICONERROR;
                break;
            case SearchReport::Style::Plain:
                break;
            }
            ShowMessageBox(m_hWnd, WideFromWindows1252(report.text), WideFromWindows1252(report.caption), style);
        } catch (const std::bad_alloc&) {
            ShowOutOfMemory();
        } catch (const std::length_error&) {
            ShowOutOfMemory();
        }
    }

    SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(typed), TRUE);
}

void RazerizoDar::ScheduleRefresh()
{
    if (!m_showingAnswers || m_refreshPending)
        return;
    m_refreshPending = PostMessageW(m_hWnd, kRefreshList, 0, 0) != FALSE;
}

void RazerizoDar::RefreshList()
{
    m_refreshPending = false;
    try {
        // The fields and the mode as they are now: whatever came before is stale.
        DoDataExchange(true);
        const MatchMode mode = CurrentMode();
        MatchList matches = m_findMatches(PatternFromField(m_pattern, mode), mode, CurrentRanking());
        if (mode == MatchMode::Exact)
            matches.CountGridReading(PatternFromField(m_pattern, MatchMode::Grid));
        m_answers.SetMatches(std::move(matches));
    } catch (const std::bad_alloc&) {
        m_answers.ShowOutOfMemory();
    } catch (const std::length_error&) {
        m_answers.ShowOutOfMemory();
    }
}

const ClueRanking& RazerizoDar::CurrentRanking()
{
    HWND field = GetDlgItem(m_hWnd, IDC_DEFINITION);
    std::wstring clue(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
    clue.resize(static_cast<std::size_t>(GetWindowTextW(field, clue.data(), static_cast<int>(clue.size()))));
    const ClueRanking::Status last = m_ranking.GetStatus();
    if (clue != m_clue || last == ClueRanking::Status::LoadFailed || last == ClueRanking::Status::OutOfMemory) {
        // Forgotten first: should the ranking fail by an exception, the next refresh tries again.
        m_clue.clear();
        m_reasons.reset();
        m_ranking = ClueRanking();
        m_ranking = m_rankClue(ClueFromField(clue));
        m_clue = std::move(clue);
    }
    return m_ranking;
}

std::string RazerizoDar::ReasonFor(std::uint32_t position)
{
    // The list's rows were ordered by m_ranking: the clue is read for their lines once,
    // when the first is asked for.
    if (!m_reasons)
        m_reasons.emplace(ClueFromField(m_clue));
    return m_reasons->Line(m_ranking, position);
}

SIZE RazerizoDar::WindowSizeFor(int cx, int cy) const
{
    RECT wanted{0, 0, cx, cy};
    MapDialogRect(m_hWnd, &wanted);
    RECT window, client;
    GetWindowRect(m_hWnd, &window);
    GetClientRect(m_hWnd, &client);
    return SIZE{(window.right - window.left) - (client.right - client.left) + wanted.right,
                (window.bottom - window.top) - (client.bottom - client.top) + wanted.bottom};
}

void RazerizoDar::LayoutAnswers()
{
    // The template's list at the template's size, and whatever the dialog has more. The
    // corner and the size are mapped each on their own, as the dialog manager maps them.
    RECT corner{kListUnits.left, kListUnits.top, 0, 0};
    RECT size{0, 0, kListUnits.right - kListUnits.left, kListUnits.bottom - kListUnits.top};
    RECT client{0, 0, 0, kAnswersClientHeight};
    MapDialogRect(m_hWnd, &corner);
    MapDialogRect(m_hWnd, &size);
    MapDialogRect(m_hWnd, &client);
    RECT now;
    GetClientRect(m_hWnd, &now);
    const int height = size.bottom + (now.bottom - now.top) - client.bottom;
    SetWindowPos(GetDlgItem(m_hWnd, IDC_MATCHES), nullptr, corner.left, corner.top, size.right, height > 0 ? height : 0,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RECT reason{kReasonUnits.x, kReasonUnits.y, 0, 0};
    MapDialogRect(m_hWnd, &reason);
    SetWindowPos(GetDlgItem(m_hWnd, IDC_MATCH_REASON), nullptr, reason.left, reason.top + height - size.bottom, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_answers.FitColumn();
}

void RazerizoDar::OnAllAnswers()
{
    const bool show = IsDlgButtonChecked(m_hWnd, IDC_ALL_ANSWERS) == BST_CHECKED;
    if (show == m_showingAnswers)
        return;
    if (!show) {
        HWND focus = GetFocus();
        for (int id : kAnswersPane) {
            HWND control = GetDlgItem(m_hWnd, id);
            if (focus == control)
                SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_patternEdit), TRUE);
            ShowWindow(control, SW_HIDE);
        }
        m_answers.Clear();
        // The clue stays in its field; its ranking's memory goes until the list shows again.
        m_clue.clear();
        m_reasons.reset();
        m_ranking = ClueRanking();
        m_refreshPending = false;
    }
    m_showingAnswers = show;

    // A sizing frame while the list shows.
    LONG_PTR style = GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    style = show ? (style | WS_THICKFRAME) : (style & ~static_cast<LONG_PTR>(WS_THICKFRAME));
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, style);
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

    // The same top-left corner, moved up as little as needed to stay on its screen.
    const SIZE size = WindowSizeFor(kClientWidth, show ? kAnswersClientHeight : kClientHeight);
    RECT window;
    GetWindowRect(m_hWnd, &window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (show && GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor) &&
        window.top + size.cy > monitor.rcWork.bottom) {
        window.top = monitor.rcWork.bottom - size.cy;
        if (window.top < monitor.rcWork.top)
            window.top = monitor.rcWork.top;
    }
    SetWindowPos(m_hWnd, nullptr, window.left, window.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);

    if (show) {
        LayoutAnswers();
        RefreshList();
        for (int id : kAnswersPane)
            ShowWindow(GetDlgItem(m_hWnd, id), SW_SHOW);
    }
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
