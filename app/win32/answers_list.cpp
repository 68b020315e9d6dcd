#include "app/win32/answers_list.h"

#include "app/win32/wide_text.h"

#include <commctrl.h>
#include <cstring>
#include <new>
#include <utility>

namespace {

// The one item of the context menu.
constexpr UINT kCopyCommand = 1;
// The list's subclass, which asks for Enter.
constexpr UINT_PTR kEnterSubclass = 1;
// Said on the count line when another program holds the clipboard (Windows-1252).
constexpr std::string_view kClipboardBusy = "Presse-papiers occup\xE9 : rien n'a \xE9t\xE9 copi\xE9";
// Another program may hold the clipboard for a moment: so many tries, so far apart.
constexpr int kClipboardTries = 10;
constexpr DWORD kClipboardRetryMs = 10;

bool KeyHeld(int key)
{
    return GetKeyState(key) < 0;
}

bool OpenClipboardSoon(HWND owner)
{
    for (int tried = 1;; ++tried) {
        if (OpenClipboard(owner))
            return true;
        if (tried == kClipboardTries)
            return false;
        Sleep(kClipboardRetryMs);
    }
}

// Puts text on the clipboard as Unicode text, in place of what was there; false when the
// clipboard could not be opened or took nothing. std::bad_alloc when memory runs out.
bool PutOnClipboard(HWND owner, const std::wstring& text)
{
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    void* target = memory ? GlobalLock(memory) : nullptr;
    if (!target) {
        if (memory)
            GlobalFree(memory);
        throw std::bad_alloc();
    }
    std::memcpy(target, text.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboardSoon(owner)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    // Once set, the clipboard owns the memory.
    const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!set)
        GlobalFree(memory);
    CloseClipboard();
    return set;
}

// The list view, which also wants Enter: the dialog manager would press the default
// button with it; the list view then tells the dialog (NM_RETURN).
LRESULT CALLBACK WantEnter(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR /*data*/)
{
    LRESULT result = DefSubclassProc(list, message, wParam, lParam);
    if (message == WM_GETDLGCODE) {
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
            result |= DLGC_WANTALLKEYS;
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(list, WantEnter, kEnterSubclass);
    }
    return result;
}

} // namespace

AnswersList::AnswersList()
    : m_outOfMemoryText(WideFromWindows1252(report_text::kOutOfMemory))
    , m_clipboardBusyText(WideFromWindows1252(kClipboardBusy))
{
}

void AnswersList::Attach(HWND dialog, HWND countLine, HWND list, HWND reasonLine, UINT_PTR timerId)
{
    m_dialog = dialog;
    m_countLine = countLine;
    m_list = list;
    m_reasonLine = reasonLine;
    m_timerId = timerId;
    SetWindowSubclass(m_list, WantEnter, kEnterSubclass, 0);
    ListView_SetExtendedListViewStyle(m_list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_INFOTIP);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    ListView_InsertColumn(m_list, 0, &column);
    FitColumn();
    MakeBoldFont();
    ShowCount();
}

void AnswersList::Detach()
{
    if (m_list)
        RemoveWindowSubclass(m_list, WantEnter, kEnterSubclass);
    if (m_bold)
        DeleteObject(m_bold);
    m_bold = nullptr;
    m_boldOf = nullptr;
    m_matches = MatchList();
    m_dialog = m_countLine = m_list = m_reasonLine = nullptr;
}

AnswersList::~AnswersList()
{
    Detach();
}

void AnswersList::SetMatches(MatchList matches)
{
    ShowRows(std::move(matches));
    ShowCount();
}

void AnswersList::ShowRows(MatchList matches)
{
    KillTimer(m_dialog, m_timerId);
    // The rows are another pattern's now: what was selected there means nothing here. The
    // focus leaves its one row: taken from every row (-1), Wine's list view visits each row
    // of the last list (366 of the 430 ms of a keystroke with '*' listed, bench/win32/run.sh).
    ListView_SetItemState(m_list, -1, 0, LVIS_SELECTED);
    if (const int focused = ListView_GetNextItem(m_list, -1, LVNI_FOCUSED); focused >= 0)
        ListView_SetItemState(m_list, focused, 0, LVIS_FOCUSED);
    ListView_SetSelectionMark(m_list, -1);
    m_matches = std::move(matches);
    ListView_SetItemCountEx(m_list, static_cast<int>(m_matches.Size()), 0);
    if (!m_matches.Empty())
        ListView_EnsureVisible(m_list, 0, FALSE);
    FitColumn();
    ShowReason();
}

void AnswersList::Clear()
{
    SetMatches(MatchList());
}

void AnswersList::ShowOutOfMemory()
{
    ShowRows(MatchList());
    SetWindowTextW(m_countLine, m_outOfMemoryText.c_str());
}

void AnswersList::FitColumn()
{
    RECT client;
    if (GetClientRect(m_list, &client))
        ListView_SetColumnWidth(m_list, 0, client.right - client.left);
}

void AnswersList::ShowCount()
{
    SetWindowTextW(m_countLine, WideFromWindows1252(m_matches.CountText()).c_str());
}

bool AnswersList::OnNotify(NMHDR& header, LRESULT& result)
{
    result = 0;
    switch (header.code) {
    case LVN_GETDISPINFOW: {
        LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(header).item;
        if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
            item.pszText[0] = L'\0';
            if (item.iItem >= 0 && static_cast<std::size_t>(item.iItem) < m_matches.Size())
                lstrcpynW(item.pszText, WideFromWindows1252(m_matches.Word(static_cast<std::size_t>(item.iItem))).c_str(),
                          item.cchTextMax);
        }
        return true;
    }
    case LVN_ODFINDITEMW:
        result = FindRow(reinterpret_cast<NMLVFINDITEMW&>(header));
        return true;
    case LVN_GETINFOTIPW: {
        // The word's own text stays the tip of an unrelated row that is cut off.
        NMLVGETINFOTIPW& tip = reinterpret_cast<NMLVGETINFOTIPW&>(header);
        if (tip.pszText && tip.cchTextMax > 0)
            if (const std::wstring reason = ReasonAt(tip.iItem); !reason.empty())
                lstrcpynW(tip.pszText, reason.c_str(), tip.cchTextMax);
        return true;
    }
    case LVN_ITEMCHANGED:
        if (reinterpret_cast<NMLISTVIEW&>(header).uChanged & LVIF_STATE)
            ShowReason();
        return true;
    case LVN_KEYDOWN:
        if (reinterpret_cast<NMLVKEYDOWN&>(header).wVKey == 'C' && KeyHeld(VK_CONTROL) && !KeyHeld(VK_MENU))
            CopySelection();
        return true;
    case NM_DBLCLK: {
        const int row = reinterpret_cast<NMITEMACTIVATE&>(header).iItem;
        if (row >= 0)
            CopyRow(row);
        return true;
    }
    case NM_RETURN:
        CopyRow(FocusedRow());
        return true;
    case NM_CUSTOMDRAW:
        result = OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW&>(header).nmcd);
        return true;
    default:
        return false;
    }
}

LRESULT AnswersList::FindRow(const NMLVFINDITEMW& find) const
{
    // Letters typed in the list ask for a prefix (LVFI_PARTIAL, or its other name
    // LVFI_SUBSTRING); LVFI_STRING alone, as screen readers send it, for the whole word.
    // LVFI_WRAP alone is a string search too. No row has a parameter or a position.
    const UINT flags = find.lvfi.flags;
    if (!find.lvfi.psz || (flags & (LVFI_PARAM | LVFI_NEARESTXY)) ||
        !(flags & (LVFI_STRING | LVFI_PARTIAL | LVFI_SUBSTRING | LVFI_WRAP)))
        return -1;
    const std::string text = Windows1252FromWide(find.lvfi.psz);
    const std::size_t from = find.iStart > 0 ? static_cast<std::size_t>(find.iStart) : 0;
    const bool wrap = (flags & LVFI_WRAP) != 0;
    const std::size_t row = (flags & (LVFI_PARTIAL | LVFI_SUBSTRING)) ? m_matches.FindPrefix(text, from, wrap)
                                                                      : m_matches.FindExact(text, from, wrap);
    return row < m_matches.Size() ? static_cast<LRESULT>(row) : -1;
}

void AnswersList::MakeBoldFont()
{
    const auto font = reinterpret_cast<HFONT>(SendMessageW(m_list, WM_GETFONT, 0, 0));
    if (m_bold && font == m_boldOf)
        return;
    LOGFONTW bold{};
    if (!GetObjectW(font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT), sizeof bold, &bold))
        return;
    bold.lfWeight = FW_BOLD;
    if (HFONT made = CreateFontIndirectW(&bold)) {
        if (m_bold)
            DeleteObject(m_bold);
        m_bold = made;
        m_boldOf = font;
    }
}

LRESULT AnswersList::OnCustomDraw(NMCUSTOMDRAW& draw)
{
    switch (draw.dwDrawStage) {
    case CDDS_PREPAINT:
        MakeBoldFont();
        return m_bold ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
    case CDDS_ITEMPREPAINT:
        if (m_bold && m_matches.IsRelated(draw.dwItemSpec)) {
            SelectObject(draw.hdc, m_bold);
            return CDRF_NEWFONT;
        }
        return CDRF_DODEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

void AnswersList::OnContextMenu(POINT screen)
{
    if (screen.x == -1 && screen.y == -1) {
        // From the keyboard: under the focused row, else at the list's top-left corner.
        RECT place{};
        const int row = FocusedRow();
        if (row < 0 || !ListView_GetItemRect(m_list, row, &place, LVIR_BOUNDS))
            place = RECT{};
        screen = POINT{place.left, place.bottom};
        ClientToScreen(m_list, &screen);
    }
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return;
    const bool selected = ListView_GetSelectedCount(m_list) > 0;
    AppendMenuW(menu, MF_STRING | (selected ? MF_ENABLED : MF_GRAYED), kCopyCommand, L"Copier");
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_dialog, nullptr));
    DestroyMenu(menu);
    if (command == kCopyCommand)
        CopySelection();
}

bool AnswersList::OnTimer(UINT_PTR timerId)
{
    if (timerId != m_timerId)
        return false;
    KillTimer(m_dialog, m_timerId);
    ShowCount();
    return true;
}

std::wstring AnswersList::SelectedText() const
{
    std::wstring text;
    bool first = true;
    for (int row = ListView_GetNextItem(m_list, -1, LVNI_SELECTED);
         row >= 0 && static_cast<std::size_t>(row) < m_matches.Size();
         row = ListView_GetNextItem(m_list, row, LVNI_SELECTED)) {
        if (!first)
            text += L"\r\n";
        first = false;
        text += WideFromWindows1252(m_matches.Word(static_cast<std::size_t>(row)));
    }
    return text;
}

void AnswersList::CopySelection()
{
    if (ListView_GetSelectedCount(m_list) == 0)
        return;
    if (!PutOnClipboard(m_dialog, SelectedText()))
        ShowNotice(m_clipboardBusyText);
}

void AnswersList::CopyRow(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_matches.Size())
        return;
    const std::string_view word = m_matches.Word(static_cast<std::size_t>(row));
    ShowNotice(PutOnClipboard(m_dialog, WideFromWindows1252(word)) ? WideFromWindows1252(CopiedText(word))
                                                                  : m_clipboardBusyText);
}

void AnswersList::ShowNotice(const std::wstring& text)
{
    SetWindowTextW(m_countLine, text.c_str());
    SetTimer(m_dialog, m_timerId, kCopiedNoticeMs, nullptr);
}

int AnswersList::FocusedRow() const
{
    return ListView_GetNextItem(m_list, -1, LVNI_FOCUSED);
}

std::wstring AnswersList::ReasonAt(int row) const
{
    if (row < 0 || !m_matches.IsRelated(static_cast<std::size_t>(row)) || !m_reasoner)
        return {};
    return WideFromWindows1252(m_reasoner(m_matches.Position(static_cast<std::size_t>(row))));
}

void AnswersList::ShowReason()
{
    if (m_reasonLine)
        SetWindowTextW(m_reasonLine, ReasonAt(FocusedRow()).c_str());
}
