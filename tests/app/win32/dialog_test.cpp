// The Windows dialogs in-process, under the system's own dialog manager (Wine in CI): the
// templates as the user sees them, the system menu, the search with its conversions and
// boxes, the About box and the help. Needs a display.
#include "app/web_site.h"
#include "app/win32/CAboutDlg.h"
#include "app/win32/RazerizoDar.h"
#include "app/win32/help_dialog.h"
#include "app/win32/message_box.h"
#include "app/win32/resource.h"
#include "app/win32/wide_text.h"
#include "platform/codepage.h"
#include "platform/resource.h"
#include "search/clue.h"
#include "search/grid.h"
#include "search/match_list.h"
#include "search/relations.h"
#include "wordlist/word_list.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

// kGridAnswers: the answers of published grids in bench/grid, generated at build time.
#include "grid_answers.inc"

namespace {

// --- Running code inside a modal loop --------------------------------------------------

// What Soon has yet to run, by timer.
std::map<UINT_PTR, std::function<void()>> g_pending;

// fn runs from the message loop that is running `delayMs` from now: the one of the
// dialog, or of a box that it opened. Returns the timer, for Forget.
UINT_PTR Soon(std::function<void()> fn, UINT delayMs = 10)
{
    const UINT_PTR id = SetTimer(nullptr, 0, delayMs, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        auto it = g_pending.find(timer);
        if (it == g_pending.end())
            return;
        const std::function<void()> run = std::move(it->second);
        g_pending.erase(it);
        run();
    });
    g_pending[id] = std::move(fn);
    return id;
}

// fn of Soon will not run.
void Forget(UINT_PTR timer)
{
    KillTimer(nullptr, timer);
    g_pending.erase(timer);
}

// How long a test waits for what it needs before it gives up: only so that a test whose
// window never comes, or whose dialog is never ended, fails instead of hanging. Far above
// what any step takes, however loaded the machine; no test measures its speed.
constexpr UINT kGiveUpMs = 5 * 60 * 1000;

// fn runs from a message loop once ready() says so, looked at every 10 ms; after kGiveUpMs
// the test fails and fn never runs.
void WhenReady(std::function<bool()> ready, std::function<void()> fn, ULONGLONG since = GetTickCount64())
{
    Soon([ready = std::move(ready), fn = std::move(fn), since]() mutable {
        if (ready())
            fn();
        else if (GetTickCount64() - since > kGiveUpMs)
            ADD_FAILURE() << "still not ready after " << kGiveUpMs / 1000 << " s";
        else
            WhenReady(std::move(ready), std::move(fn), since);
    });
}

// Runs dlg modally with `script` called once it is up; the script ends it. A dialog still
// open after kGiveUpMs is cancelled so that a failed test ends; a dialog ended before
// leaves no such check to a later test's dialog.
INT_PTR RunModal(RazerizoDar& dlg, std::function<void(HWND)> script)
{
    Soon([&dlg, script] { script(dlg.GetSafeHwnd()); });
    const UINT_PTR watchdog = Soon([&dlg] {
        if (HWND hWnd = dlg.GetSafeHwnd()) {
            ADD_FAILURE() << "the dialog was still open after " << kGiveUpMs / 1000 << " s";
            EndDialog(hWnd, 99);
        }
    }, kGiveUpMs);
    const INT_PTR result = dlg.DoModal();
    Forget(watchdog);
    return result;
}

// The top-level window of this thread with that caption, or null.
HWND FindThreadWindow(const std::wstring& caption)
{
    struct Search {
        const std::wstring* caption;
        HWND found;
    } search{&caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), [](HWND hWnd, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        wchar_t text[256] = {};
        GetWindowTextW(hWnd, text, 256);
        if (IsWindowVisible(hWnd) && *s->caption == text) {
            s->found = hWnd;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Handles what is waiting in this thread's queue (posted messages, typed keys) as the
// dialog's own loop would, before the script goes on.
void Pump(HWND dialog)
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

// Types text into a control as the keyboard would, one character after the other.
void Type(HWND control, const std::wstring& text)
{
    for (wchar_t c : text)
        PostMessageW(control, WM_CHAR, c, 1);
}

// A click on a button (BN_CLICKED to the dialog).
void Click(HWND dialog, int id)
{
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// The answers list shown, grid mode ticked, with the pattern's matches, in the clue's order
// when there is one.
void ListInGridMode(HWND dialog, const wchar_t* pattern, const wchar_t* clue = nullptr)
{
    Click(dialog, IDC_ALL_ANSWERS);
    Click(dialog, IDC_GRID);
    SetDlgItemTextW(dialog, IDC_PATTERN, pattern);
    if (clue)
        SetDlgItemTextW(dialog, IDC_DEFINITION, clue);
    Pump(dialog);
}

std::wstring TextOf(HWND hWnd)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hWnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND hWnd)
{
    wchar_t name[64] = {};
    GetClassNameW(hWnd, name, 64);
    return name;
}

// A rectangle in dialog units as pixels of the dialog's client area, mapped as the dialog
// manager places a control: its position and its size each on their own.
RECT DialogUnits(HWND dialog, int x, int y, int cx, int cy)
{
    RECT r{x, y, cx, cy};
    MapDialogRect(dialog, &r);
    return RECT{r.left, r.top, r.left + r.right, r.top + r.bottom};
}

RECT ClientRectOf(HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

SIZE SizeOf(const RECT& r)
{
    return SIZE{r.right - r.left, r.bottom - r.top};
}

std::string Show(const RECT& r)
{
    char text[80];
    std::snprintf(text, sizeof text, "(%ld, %ld)-(%ld, %ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

struct ExpectedControl {
    int id;
    std::wstring className;
    std::wstring text; // not compared for an icon, whose text is the icon's resource id
    RECT dialogUnits;  // x, y, width, height
    DWORD style;       // every one of these bits set (a border: WS_BORDER or its 3-D form)
};

void ExpectControls(HWND dialog, const std::vector<ExpectedControl>& expected)
{
    HWND child = GetWindow(dialog, GW_CHILD);
    for (const ExpectedControl& want : expected) {
        ASSERT_NE(child, nullptr) << "missing control " << want.id;
        SCOPED_TRACE("control " + std::to_string(want.id));
        EXPECT_EQ(GetDlgCtrlID(child), want.id);
        EXPECT_EQ(_wcsicmp(ClassOf(child).c_str(), want.className.c_str()), 0);
        if (!(want.style & SS_ICON)) {
            EXPECT_EQ(TextOf(child), want.text);
        }
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_EXSTYLE));
        // An edit control trades WS_BORDER for the sunken edge of WS_EX_CLIENTEDGE.
        const DWORD border = (style & WS_BORDER) || (exStyle & WS_EX_CLIENTEDGE) ? WS_BORDER : 0;
        EXPECT_EQ((style | border) & want.style, want.style) << std::hex << style;
        if (!(want.style & WS_VISIBLE)) {
            EXPECT_FALSE(IsWindowVisible(child)) << "hidden at first";
        }
        const RECT pixels = DialogUnits(dialog, want.dialogUnits.left, want.dialogUnits.top, want.dialogUnits.right,
                                        want.dialogUnits.bottom);
        // A static icon control takes the size of its icon: compare its corner only.
        const RECT actual = ClientRectOf(child);
        if (want.style & SS_ICON)
            EXPECT_TRUE(actual.left == pixels.left && actual.top == pixels.top) << Show(actual) << " " << Show(pixels);
        else
            EXPECT_TRUE(SameRect(actual, pixels)) << Show(actual) << " " << Show(pixels);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr) << "more controls than expected";
}

// The clipboard's Unicode text.
std::wstring ClipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return L"(the clipboard could not be opened)";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Runs fn with `key` (VK_CONTROL, VK_MENU) down as GetKeyState sees it.
void WithKeyDown(int key, const std::function<void()>& fn)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    const BYTE saved = keys[key];
    keys[key] = 0x80;
    SetKeyboardState(keys);
    fn();
    keys[key] = saved;
    SetKeyboardState(keys);
}

void WithControlDown(const std::function<void()>& fn)
{
    WithKeyDown(VK_CONTROL, fn);
}

std::wstring RowText(HWND list, int row)
{
    wchar_t text[256] = {};
    ListView_GetItemText(list, row, 0, text, 256);
    return text;
}

// --- Recording the search and its box --------------------------------------------------

struct ShownBox {
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT type;
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageBoxHook([this](HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
            boxes.push_back({owner, text, caption, type});
            return IDOK;
        });
        dlg.SetReportComposer([this](std::string_view pattern, MatchMode mode) {
            patterns.emplace_back(pattern);
            modes.push_back(mode);
            return report;
        });
        dlg.SetMatchFinder([this](std::string_view pattern, MatchMode mode, const ClueRanking& ranking) {
            listed.emplace_back(pattern, mode);
            return MatchList::FindRanked(pattern, mode, ranking);
        });
        dlg.SetClueRanker([this](std::string_view clue) {
            ranked.emplace_back(clue);
            return ClueRanking::Rank(clue);
        });
    }
    void TearDown() override { SetMessageBoxHook({}); }

    RazerizoDar dlg;
    SearchReport report{"mot\n", "Zelo - recherche", SearchReport::Style::Plain, 1};
    std::vector<std::string> patterns;
    std::vector<MatchMode> modes;
    std::vector<ShownBox> boxes;
    // The searches of the answers list and the clues ranked (the real ones, recorded).
    std::vector<std::pair<std::string, MatchMode>> listed;
    std::vector<std::string> ranked;
};

using Listed = std::vector<std::pair<std::string, MatchMode>>;

} // namespace

// --- Template 102 ----------------------------------------------------------------------

TEST_F(DialogTest, MainDialogShowsTemplate102WithTheGridRow)
{
    const INT_PTR result = RunModal(dlg, [](HWND hWnd) {
        EXPECT_EQ(TextOf(hWnd), L"Lexigril");
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hWnd, GWL_STYLE));
        EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), DWORD(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
        EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
        EXPECT_TRUE(GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_APPWINDOW);

        RECT client;
        GetClientRect(hWnd, &client);
        EXPECT_TRUE(SameRect(client, DialogUnits(hWnd, 0, 0, 284, 116))) << Show(client);

        const std::wstring site(lexigril::settings::kWebSite, lexigril::settings::kWebSite + sizeof lexigril::settings::kWebSite - 1);
        ExpectControls(hWnd, {
            {IDOK, L"Button", L"Quitter", {227, 45, 50, 14}, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
            {IDC_WEBSITE, L"Static", L"      \n           visitez " + site, {97, 63, 156, 22},
             WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOTIFY},
            {IDC_STATIC, L"Static",
             L"Motifs possibles:\nmot exact: maison\nmot à trous (#=1 trou):  ma#s#n\n"
             L"mot partiel (*: 1 ou plusieurs caractères): mais*\nAttention: limité à 50 mots ",
             {7, 25, 175, 43}, WS_VISIBLE | WS_GROUP | SS_LEFT},
            {IDC_STATIC, L"Static", L"Saisissez ici le motif que vous recherchez : ", {7, 7, 138, 13},
             WS_VISIBLE | WS_GROUP | SS_LEFT},
            {IDC_PATTERN, L"Edit", L"", {151, 7, 126, 12}, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
            {IDC_SEARCH, L"Button", L"Rechercher", {227, 25, 50, 14}, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
            {IDC_GRID, L"Button", L"&Ignorer accents et tirets", {7, 87, 175, 10},
             WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
            {IDC_ALL_ANSWERS, L"Button", L"Afficher &toutes les réponses", {7, 99, 175, 10},
             WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
            // Hidden until the answers box is ticked; each label comes right before what it
            // names: "Définition" the clue field, the count line the list.
            {IDC_DEFINITION_LABEL, L"Static", L"&Définition :", {7, 115, 44, 8}, WS_GROUP | SS_LEFT},
            {IDC_DEFINITION, L"Edit", L"", {53, 113, 224, 12}, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
            {IDC_MATCH_COUNT, L"Static", L"Aucun mot", {7, 129, 270, 10}, SS_LEFT | SS_NOPREFIX},
            {IDC_MATCHES, L"SysListView32", L"", {7, 141, 270, 108},
             WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS},
            {IDC_MATCH_REASON, L"Static", L"", {7, 251, 270, 10}, WS_GROUP | SS_LEFT | SS_NOPREFIX},
        });

        // The focus in the field, "Rechercher" the default button, the check box off.
        EXPECT_EQ(GetFocus(), GetDlgItem(hWnd, IDC_PATTERN));
        EXPECT_EQ(LOWORD(SendMessageW(hWnd, DM_GETDEFID, 0, 0)), IDC_SEARCH);
        EXPECT_EQ(IsDlgButtonChecked(hWnd, IDC_GRID), UINT(BST_UNCHECKED));
        EXPECT_EQ(IsDlgButtonChecked(hWnd, IDC_ALL_ANSWERS), UINT(BST_UNCHECKED));

        // Tab order: the template's, then the check boxes (the hidden list is skipped).
        HWND quit = GetDlgItem(hWnd, IDOK);
        std::vector<int> order;
        for (HWND c = quit; order.size() < 6; c = GetNextDlgTabItem(hWnd, c, FALSE))
            order.push_back(GetDlgCtrlID(c));
        EXPECT_EQ(order, (std::vector<int>{IDOK, IDC_PATTERN, IDC_SEARCH, IDC_GRID, IDC_ALL_ANSWERS, IDOK}));

        // Centred in the work area of the primary screen.
        RECT window, work;
        GetWindowRect(hWnd, &window);
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_LE(std::abs((window.left + window.right) - (work.left + work.right)), 2);
        EXPECT_LE(std::abs((window.top + window.bottom) - (work.top + work.bottom)), 2);

        EndDialog(hWnd, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogTest, SystemMenuEndsWithSeparatorAndAboutItem)
{
    RunModal(dlg, [](HWND hWnd) {
        HMENU menu = GetSystemMenu(hWnd, FALSE);
        ASSERT_NE(menu, nullptr);
        const int count = GetMenuItemCount(menu);
        ASSERT_GE(count, 2);
        MENUITEMINFOW separator{};
        separator.cbSize = sizeof separator;
        separator.fMask = MIIM_FTYPE;
        ASSERT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(count - 2), TRUE, &separator));
        EXPECT_TRUE(separator.fType & MFT_SEPARATOR);
        EXPECT_EQ(GetMenuItemID(menu, count - 1), UINT(IDM_ABOUTBOX));
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(count - 1), text, 64, MF_BYPOSITION);
        EXPECT_STREQ(text, L"&A propos de Lexigril...");
        EndDialog(hWnd, IDCANCEL);
    });
}

// --- The search --------------------------------------------------------------------------

TEST_F(DialogTest, SearchTakesTheFieldInWindows1252)
{
    struct Case {
        std::wstring field;
        bool grid;
        std::string pattern;
    };
    const std::vector<Case> cases = {
        {L"maison", false, "maison"},
        {L"", false, ""},
        {L"  ma#s*  ", false, "  ma#s*  "},          // as typed: nothing trimmed
        {L"été", false, "\xE9t\xE9"},
        {L"œuvre €", false, "\x9Cuvre \x80"},       // letters of Windows-1252 beyond Latin-1
        {L"łódź", false, "?\xF3" "d?"},              // no look-alikes
        {L"\U0001F600a", false, "?a"},               // one '?' for a character beyond 16 bits
        {L"łódź", true, "\x1A\xF3" "d\x1A"},         // in a grid pattern, '?' is a wildcard
        {L"ECOLE", true, "ECOLE"},
    };
    RunModal(dlg, [&](HWND hWnd) {
        HWND field = GetDlgItem(hWnd, IDC_PATTERN);
        for (const Case& c : cases) {
            SetWindowTextW(field, c.field.c_str());
            CheckDlgButton(hWnd, IDC_GRID, c.grid ? BST_CHECKED : BST_UNCHECKED);
            SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(hWnd, IDC_SEARCH)));
            // The field keeps its text, selected, for the next pattern to replace it.
            EXPECT_EQ(TextOf(field), c.field);
            DWORD start = 1, end = 0;
            SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 0u);
            EXPECT_EQ(end, c.field.size());
            EXPECT_EQ(GetFocus(), field);
        }
        EndDialog(hWnd, IDCANCEL);
    });
    ASSERT_EQ(patterns.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(patterns[i], cases[i].pattern) << "case " << i;
        EXPECT_EQ(modes[i], cases[i].grid ? MatchMode::Grid : MatchMode::Exact) << "case " << i;
    }
}

TEST_F(DialogTest, ReportIsShownInOneBoxOwnedByTheDialog)
{
    struct Case {
        SearchReport report;
        std::wstring text;
        std::wstring caption;
        UINT type;
    };
    const std::vector<Case> cases = {
        {{"D\xE9sol\xE9, pas de mot correspondant", "Zelo - recherche de mots", SearchReport::Style::Information, 0},
         L"Désolé, pas de mot correspondant", L"Zelo - recherche de mots", MB_ICONINFORMATION},
        {{"\xE9t\xE9\n\x9C" "uf\n", "Zelo - recherche", SearchReport::Style::Plain, 2}, L"été\nœuf\n",
         L"Zelo - recherche", MB_OK},
        {{"La liste de mots n'a pas pu \xEAtre charg\xE9" "e.", "Zelo - recherche de mots", SearchReport::Style::Error, 0},
         L"La liste de mots n'a pas pu être chargée.", L"Zelo - recherche de mots", MB_ICONERROR},
    };
    HWND dialog = nullptr;
    RunModal(dlg, [&](HWND hWnd) {
        dialog = hWnd;
        for (const Case& c : cases) {
            report = c.report;
            SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(hWnd, IDC_SEARCH)));
        }
        EndDialog(hWnd, IDCANCEL);
    });
    ASSERT_EQ(boxes.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(boxes[i].owner, dialog);
        EXPECT_EQ(boxes[i].text, cases[i].text);
        EXPECT_EQ(boxes[i].caption, cases[i].caption);
        EXPECT_EQ(boxes[i].type, cases[i].type);
    }
}

TEST_F(DialogTest, MemoryThatRunsOutInTheSearchIsSaidAndTheDialogGoesOn)
{
    int calls = 0;
    dlg.SetReportComposer([&](std::string_view, MatchMode) -> SearchReport {
        switch (calls++) {
        case 0:
            throw std::bad_alloc();
        case 1:
            throw std::length_error("pattern");
        default:
            return report;
        }
    });
    RunModal(dlg, [&](HWND hWnd) {
        for (int i = 0; i < 3; ++i) {
            Click(hWnd, IDC_SEARCH);
            EXPECT_EQ(GetFocus(), GetDlgItem(hWnd, IDC_PATTERN));
        }
        EndDialog(hWnd, IDCANCEL);
    });
    ASSERT_EQ(boxes.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(boxes[i].text, L"Mémoire insuffisante pour cette recherche.");
        EXPECT_EQ(boxes[i].caption, L"Zelo - recherche de mots");
        EXPECT_EQ(boxes[i].type, UINT(MB_ICONERROR));
    }
    EXPECT_EQ(boxes[2].text, L"mot\n");
}

// The dialog manager's keys, sent as the keyboard would.
TEST_F(DialogTest, EnterInTheFieldSearchesAndEscapeCancels)
{
    const INT_PTR result = RunModal(dlg, [&](HWND hWnd) {
        HWND field = GetDlgItem(hWnd, IDC_PATTERN);
        SetWindowTextW(field, L"ma#s#n");
        PostMessageW(field, WM_KEYDOWN, VK_RETURN, 1);
        Pump(hWnd);
        EXPECT_EQ(patterns, (std::vector<std::string>{"ma#s#n"}));
        PostMessageW(field, WM_KEYDOWN, VK_ESCAPE, 1);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(patterns.size(), 1u); // Escape searched nothing
    EXPECT_EQ(dlg.Pattern(), L"ma#s#n");
}

TEST_F(DialogTest, QuitterEndsWithIdOkAndTakesTheField)
{
    const INT_PTR result = RunModal(dlg, [&](HWND hWnd) {
        SetDlgItemTextW(hWnd, IDC_PATTERN, L"fin");
        SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hWnd, IDOK)));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.Pattern(), L"fin");
    EXPECT_TRUE(patterns.empty());
}

TEST_F(DialogTest, WebSiteTextOpensTheAddress)
{
    std::vector<std::string> opened;
    dlg.SetAddressOpener([&](const char* address) { opened.emplace_back(address); });
    RunModal(dlg, [](HWND hWnd) {
        SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDC_WEBSITE, STN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hWnd, IDC_WEBSITE)));
        EndDialog(hWnd, IDCANCEL);
    });
    EXPECT_EQ(opened, (std::vector<std::string>{lexigril::settings::kWebSite}));
}

// --- The answers list ----------------------------------------------------------------------

TEST_F(DialogTest, AnswersBoxShowsTheListAndGrowsTheDialogThenGivesItsSizeBack)
{
    RunModal(dlg, [&](HWND hWnd) {
        HWND count = GetDlgItem(hWnd, IDC_MATCH_COUNT);
        HWND list = GetDlgItem(hWnd, IDC_MATCHES);
        HWND label = GetDlgItem(hWnd, IDC_DEFINITION_LABEL);
        HWND clue = GetDlgItem(hWnd, IDC_DEFINITION);
        RECT before;
        GetWindowRect(hWnd, &before);
        SetDlgItemTextW(hWnd, IDC_PATTERN, L"maison");
        Pump(hWnd);
        EXPECT_TRUE(listed.empty()) << "no list, no search";

        Click(hWnd, IDC_ALL_ANSWERS);
        RECT client, grown;
        GetClientRect(hWnd, &client);
        GetWindowRect(hWnd, &grown);
        EXPECT_TRUE(SameRect(client, DialogUnits(hWnd, 0, 0, 284, 268))) << Show(client);
        EXPECT_EQ(grown.left, before.left);
        EXPECT_TRUE(IsWindowVisible(count) && IsWindowVisible(list));
        EXPECT_TRUE(IsWindowVisible(label) && IsWindowVisible(clue));
        EXPECT_TRUE(SameRect(ClientRectOf(clue), DialogUnits(hWnd, 53, 113, 224, 12))) << Show(ClientRectOf(clue));
        EXPECT_TRUE(SameRect(ClientRectOf(count), DialogUnits(hWnd, 7, 129, 270, 10))) << Show(ClientRectOf(count));
        EXPECT_TRUE(SameRect(ClientRectOf(list), DialogUnits(hWnd, 7, 141, 270, 108))) << Show(ClientRectOf(list));
        HWND reason = GetDlgItem(hWnd, IDC_MATCH_REASON);
        EXPECT_TRUE(IsWindowVisible(reason));
        EXPECT_TRUE(SameRect(ClientRectOf(reason), DialogUnits(hWnd, 7, 251, 270, 10))) << Show(ClientRectOf(reason));
        EXPECT_TRUE(GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_THICKFRAME);
        // At once, the list of the field as it stands.
        EXPECT_EQ(listed, (Listed{{"maison", MatchMode::Exact}}));
        EXPECT_EQ(ListView_GetItemCount(list), 1);
        EXPECT_EQ(RowText(list, 0), L"maison");
        EXPECT_EQ(TextOf(count), L"1 mot");
        std::vector<int> order;
        for (HWND c = GetDlgItem(hWnd, IDOK); order.size() < 8; c = GetNextDlgTabItem(hWnd, c, FALSE))
            order.push_back(GetDlgCtrlID(c));
        EXPECT_EQ(order, (std::vector<int>{IDOK, IDC_PATTERN, IDC_SEARCH, IDC_GRID, IDC_ALL_ANSWERS, IDC_DEFINITION,
                                           IDC_MATCHES, IDOK}));

        // Made taller by hand, the list takes the height; never narrower, wider or shorter
        // than it opened.
        const SIZE opened = SizeOf(grown);
        MINMAXINFO limits{};
        limits.ptMaxTrackSize = POINT{5000, 5000};
        SendMessageW(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ(limits.ptMinTrackSize.x, opened.cx);
        EXPECT_EQ(limits.ptMinTrackSize.y, opened.cy);
        EXPECT_EQ(limits.ptMaxTrackSize.x, opened.cx);
        EXPECT_EQ(limits.ptMaxTrackSize.y, 5000);
        SetWindowPos(hWnd, nullptr, 0, 0, opened.cx, opened.cy + 100, SWP_NOMOVE | SWP_NOZORDER);
        const RECT template_list = DialogUnits(hWnd, 7, 141, 270, 108);
        const RECT taller = ClientRectOf(list);
        EXPECT_EQ(SizeOf(taller).cx, SizeOf(template_list).cx);
        EXPECT_EQ(SizeOf(taller).cy, SizeOf(template_list).cy + 100);
        EXPECT_EQ(ClientRectOf(reason).top, DialogUnits(hWnd, 7, 251, 270, 10).top + 100); // still under the list

        // Unticked: no list, no sizing frame, the dialog as it was.
        Click(hWnd, IDC_ALL_ANSWERS);
        RECT after;
        GetWindowRect(hWnd, &after);
        GetClientRect(hWnd, &client);
        EXPECT_TRUE(SameRect(client, DialogUnits(hWnd, 0, 0, 284, 116))) << Show(client);
        EXPECT_EQ(SizeOf(after).cx, SizeOf(before).cx);
        EXPECT_EQ(SizeOf(after).cy, SizeOf(before).cy);
        EXPECT_FALSE(GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_THICKFRAME);
        EXPECT_FALSE(IsWindowVisible(count) || IsWindowVisible(list) || IsWindowVisible(label) || IsWindowVisible(clue)
                     || IsWindowVisible(reason));
        EXPECT_EQ(ListView_GetItemCount(list), 0);
        SetDlgItemTextW(hWnd, IDC_PATTERN, L"maisons");
        Pump(hWnd);
        EndDialog(hWnd, IDCANCEL);
    });
    EXPECT_EQ(listed.size(), 1u);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(patterns.empty());
}

// Typed keys and a click on the grid box before the list could follow make one search, of
// the field and the mode as they are when it runs: nothing of an older pattern shows.
TEST_F(DialogTest, ListFollowsTheFieldAndTheGridBoxWithOneSearchOfTheLastState)
{
    RunModal(dlg, [&](HWND hWnd) {
        HWND field = GetDlgItem(hWnd, IDC_PATTERN);
        HWND list = GetDlgItem(hWnd, IDC_MATCHES);
        Click(hWnd, IDC_ALL_ANSWERS);
        EXPECT_EQ(TextOf(GetDlgItem(hWnd, IDC_MATCH_COUNT)), L"Aucun mot");
        listed.clear();

        Type(field, L"maison");
        Pump(hWnd);
        EXPECT_EQ(listed, (Listed{{"maison", MatchMode::Exact}}));
        EXPECT_EQ(ListView_GetItemCount(list), 1);

        SendMessageW(field, EM_SETSEL, 0, -1);
        Type(field, L"p?r?e");
        Click(hWnd, IDC_GRID);
        Pump(hWnd);
        EXPECT_EQ(listed, (Listed{{"maison", MatchMode::Exact}, {"p?r?e", MatchMode::Grid}}));
        const MatchList expected = MatchList::Find("p?r?e", MatchMode::Grid);
        ASSERT_GT(expected.Size(), 30u);
        ASSERT_EQ(ListView_GetItemCount(list), static_cast<int>(expected.Size()));
        bool perle = false;
        for (int row = 0; row < ListView_GetItemCount(list); ++row) {
            EXPECT_EQ(RowText(list, row), WideFromWindows1252(expected.Word(static_cast<std::size_t>(row))));
            perle = perle || RowText(list, row) == L"perle";
        }
        EXPECT_TRUE(perle);
        EXPECT_EQ(TextOf(GetDlgItem(hWnd, IDC_MATCH_COUNT)), WideFromWindows1252(expected.CountText()));

        // Enter in the field and "Rechercher": the list at once, and no box; the pattern
        // selected in the field, for the next one typed to replace it.
        SetFocus(field);
        SendMessageW(field, EM_SETSEL, 5, 5);
        PostMessageW(field, WM_KEYDOWN, VK_RETURN, 1);
        Pump(hWnd);
        EXPECT_EQ(listed.size(), 3u);
        EXPECT_EQ(GetFocus(), field);
        DWORD start = 1, end = 0;
        SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 5u);
        Click(hWnd, IDC_SEARCH);
        EXPECT_EQ(listed.size(), 4u);
        EXPECT_EQ(listed.back(), (std::pair<std::string, MatchMode>{"p?r?e", MatchMode::Grid}));
        EXPECT_EQ(ListView_GetItemCount(list), static_cast<int>(expected.Size()));
        EndDialog(hWnd, IDCANCEL);
    });
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(patterns.empty()) << "no report was composed";
}

// The clue field taking the focus starts loading the ranking's data, once: a solver's pause
// before the first letter hides the load.
TEST_F(DialogTest, TheClueFieldTakingTheFocusStartsTheLoadOnce)
{
    int loads = 0;
    dlg.SetDataLoader([&loads] {
        ++loads;
        std::promise<void> loaded;
        loaded.set_value();
        return loaded.get_future();
    });
    RunModal(dlg, [&](HWND hWnd) {
        HWND field = GetDlgItem(hWnd, IDC_PATTERN);
        HWND clue = GetDlgItem(hWnd, IDC_DEFINITION);
        Click(hWnd, IDC_ALL_ANSWERS);
        Pump(hWnd);
        EXPECT_EQ(loads, 0);
        SetFocus(clue);
        Pump(hWnd);
        EXPECT_EQ(loads, 1);
        SetFocus(field);
        SetFocus(clue);
        Pump(hWnd);
        EXPECT_EQ(loads, 1);
        EndDialog(hWnd, IDCANCEL);
    });
}

TEST_F(DialogTest, ANewListHasNoRowSelectedOrFocused)
{
    RunModal(dlg, [&](HWND hWnd) {
        HWND list = GetDlgItem(hWnd, IDC_MATCHES);
        ListInGridMode(hWnd, L"p?r?e");
        EXPECT_GT(ListView_GetItemCount(list), 5);
        ListView_SetItemState(list, 3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(ListView_GetSelectedCount(list), 2u);

        SetDlgItemTextW(hWnd, IDC_PATTERN, L"p?r??");
        Pump(hWnd);
        EXPECT_GT(ListView_GetItemCount(list), 5);
        EXPECT_EQ(ListView_GetSelectedCount(list), 0u);
        EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), -1);
        EndDialog(hWnd, IDCANCEL);
    });
}

TEST_F(DialogTest, ListHoldsEveryMatchAndSaysNoneForBadInput)
{
    struct Case {
        std::wstring field;
        bool grid;
        int rows;
        std::wstring count;
    };
    const std::vector<Case> cases = {
        {L"*", true, 485057, L"485\u00A0057 mots"},
        {L"qxzqxz", false, 0, L"Aucun mot"},
        {std::wstring(32767, L'a'), false, 0, L"Aucun mot"},
        {std::wstring(32767, L'?'), true, 0, L"Aucun mot"},
        {std::wstring(32767, L'*'), true, 0, L"Aucun mot"},
        {L"\x01\x02\tma\x7F", false, 0, L"Aucun mot"},
        {L"\x01\x02\tma\x7F", true, 0, L"Aucun mot"},
        // Typed as a grid prints it, the box unticked: what the grid reading finds. A
        // character that Windows-1252 lacks is no wildcard there.
        {L"P?R?E", false, 0, L"Aucun mot. Lu comme une grille (Alt+I) : 33 mots"},
        {L"AUJOURDHUI", false, 0, L"Aucun mot. Lu comme une grille (Alt+I) : 1 mot"},
        {L"P?R?E", true, 33, L"33 mots"},
        {L"ma\u2603son", false, 0, L"Aucun mot"},
    };
    RunModal(dlg, [&](HWND hWnd) {
        HWND list = GetDlgItem(hWnd, IDC_MATCHES);
        Click(hWnd, IDC_ALL_ANSWERS);
        for (const Case& c : cases) {
            SCOPED_TRACE("case " + std::to_string(&c - cases.data()));
            CheckDlgButton(hWnd, IDC_GRID, c.grid ? BST_CHECKED : BST_UNCHECKED);
            SetDlgItemTextW(hWnd, IDC_PATTERN, c.field.c_str());
            Pump(hWnd);
            EXPECT_EQ(ListView_GetItemCount(list), c.rows) << c.field.size() << (c.grid ? " grid" : " exact");
            EXPECT_EQ(TextOf(GetDlgItem(hWnd, IDC_MATCH_COUNT)), c.count) << c.field.size();
        }
        // The last of half a million rows, drawn on demand.
        CheckDlgButton(hWnd, IDC_GRID, BST_CHECKED);
        SetDlgItemTextW(hWnd, IDC_PATTERN, L"*");
        Pump(hWnd);
        const MatchList all = MatchList::Find("*", MatchMode::Grid);
        EXPECT_EQ(RowText(list, 485056), WideFromWindows1252(all.Word(485056)));
        EndDialog(hWnd, IDCANCEL);
    });
    EXPECT_TRUE(boxes.empty());
}

// A solver who knows half the letters of a grid's answer, the others typed as '?', finds
// it in the list (all but the few that no list holds).
TEST_F(DialogTest, HalfShownGridAnswersAreInTheList)
{
    std::size_t found = 0;
    RunModal(dlg, [&](HWND hWnd) {
        HWND list = GetDlgItem(hWnd, IDC_MATCHES);
        Click(hWnd, IDC_GRID);
        Click(hWnd, IDC_ALL_ANSWERS);
        for (const char* answer : kGridAnswers) {
            std::wstring pattern;
            for (std::size_t i = 0; answer[i]; ++i)
                pattern += i % 2 == 0 ? static_cast<wchar_t>(answer[i]) : L'?';
            SetDlgItemTextW(hWnd, IDC_PATTERN, pattern.c_str());
            Pump(hWnd);
            const std::string wanted = FoldForGrid(answer);
            for (int row = 0; row < ListView_GetItemCount(list); ++row) {
                if (FoldForGrid(Windows1252FromWide(RowText(list, row))) == wanted) {
                    ++found;
                    break;
                }
            }
        }
        EndDialog(hWnd, IDCANCEL);
    });
    EXPECT_TRUE(boxes.empty());
    std::printf("half-shown grid answers in the list: %zu of %zu\n", found, std::size(kGridAnswers));
    EXPECT_GE(found * 100, std::size(kGridAnswers) * 95);
}

TEST_F(DialogTest, MemoryThatRunsOutInTheListIsSaidOnTheCountLine)
{
    dlg.SetMatchFinder([](std::string_view pattern, MatchMode mode, const ClueRanking& ranking) -> MatchList {
        if (pattern == "*")
            throw std::bad_alloc();
        return MatchList::FindRanked(pattern, mode, ranking);
    });
    RunModal(dlg, [&](HWND hWnd) {
        HWND count = GetDlgItem(hWnd, IDC_MATCH_COUNT);
        SetDlgItemTextW(hWnd, IDC_PATTERN, L"maison");
        Click(hWnd, IDC_ALL_ANSWERS);
        SetDlgItemTextW(hWnd, IDC_PATTERN, L"*");
        Pump(hWnd);
        EXPECT_EQ(TextOf(count), L"Mémoire insuffisante pour cette recherche.");
        EXPECT_EQ(ListView_GetItemCount(GetDlgItem(hWnd, IDC_MATCHES)), 0);
        SetDlgItemTextW(hWnd, IDC_PATTERN, L"maison");
        Pump(hWnd);
        EXPECT_EQ(TextOf(count), L"1 mot");
        EndDialog(hWnd, IDCANCEL);
    });
    EXPECT_TRUE(boxes.empty());
}

namespace {

// While set, every allocation of this program fails (operator new below).
bool g_failAllocations = false;

// Allocations fail for the life of this object.
struct FailingAllocations {
    FailingAllocations() { g_failAllocations = true; }
    ~FailingAllocations() { g_failAllocations = false; }
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};

} // namespace

// A row drawn when memory runs out: the row is left empty, and the box that says so waits
// until the drawing is done (no modal box inside the list's painting).
TEST_F(DialogTest, MemoryThatRunsOutWhileARowIsDrawnIsSaidAfterTheDrawing)
{
    RunModal(dlg, [&](HWND hWnd) {
        HWND list = GetDlgItem(hWnd, IDC_MATCHES);
        Click(hWnd, IDC_ALL_ANSWERS);
        SetDlgItemTextW(hWnd, IDC_PATTERN, L"maisonnette");
        Pump(hWnd);
        ASSERT_EQ(ListView_GetItemCount(list), 1);
        wchar_t text[64] = L"x";
        NMLVDISPINFOW info{};
        info.hdr = NMHDR{list, IDC_MATCHES, static_cast<UINT>(LVN_GETDISPINFOW)};
        info.item.mask = LVIF_TEXT;
        info.item.pszText = text;
        info.item.cchTextMax = 64;
        for (int i = 0; i < 3; ++i) {
            FailingAllocations failing;
            SendMessageW(hWnd, WM_NOTIFY, IDC_MATCHES, reinterpret_cast<LPARAM>(&info));
        }
        EXPECT_STREQ(text, L"");
        EXPECT_TRUE(boxes.empty()) << "a box while the row was drawn";
        Pump(hWnd);
        ASSERT_EQ(boxes.size(), 1u) << "one box for the three rows";
        EXPECT_EQ(boxes[0].owner, hWnd);
        EXPECT_EQ(boxes[0].text, L"Mémoire insuffisante pour cette recherche.");
        EXPECT_EQ(boxes[0].caption, L"Zelo - recherche de mots");
        EXPECT_EQ(boxes[0].type, UINT(MB_ICONERROR));
        SendMessageW(hWnd, WM_NOTIFY, IDC_MATCHES, reinterpret_cast<LPARAM>(&info));
        EXPECT_STREQ(text, L"maisonnette");
        EndDialog(hWnd, IDCANCEL);
    });
}

TEST_F(DialogTest, WordsAreCopiedByCtrlCTheMenuEnterAndDoubleClick)
{
    const MatchList expected = MatchList::Find("p?r?e", MatchMode::Grid);
    ASSERT_GT(expected.Size(), 4u);
    auto word = [&](std::size_t row) { return WideFromWindows1252(expected.Word(row)); };
    const INT_PTR result = RunModal(dlg, [&](HWND hWnd) {
        HWND list = GetDlgItem(hWnd, IDC_MATCHES);
        HWND count = GetDlgItem(hWnd, IDC_MATCH_COUNT);
        ListInGridMode(hWnd, L"p?r?e");
        const std::size_t searches = listed.size();
        SendMessageW(hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
        ASSERT_EQ(GetFocus(), list);

        // Ctrl+C: the selected rows in list order, one per line.
        ListView_SetItemState(list, 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
        WithControlDown([&] {
            PostMessageW(list, WM_KEYDOWN, 'C', 1);
            Pump(hWnd);
        });
        EXPECT_EQ(ClipboardText(), word(0) + L"\r\n" + word(2));

        // The context menu's "Copier", chosen by the keyboard.
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
        ListView_SetItemState(list, 3, LVIS_SELECTED, LVIS_SELECTED);
        std::wstring item;
        const auto shownMenu = [] {
            HWND menu = FindWindowW(L"#32768", nullptr);
            return menu && IsWindowVisible(menu) ? menu : nullptr;
        };
        WhenReady([shownMenu] { return shownMenu() != nullptr; }, [&item, shownMenu] {
            HWND menu = shownMenu();
            HMENU handle = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
            wchar_t text[32] = {};
            GetMenuStringW(handle, 0, text, 32, MF_BYPOSITION);
            item = text;
            PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 1);
            PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 1);
        });
        SendMessageW(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(-1, -1));
        EXPECT_EQ(item, L"Copier");
        EXPECT_EQ(ClipboardText(), word(3));

        // Enter on a row copies its word, not "Rechercher"; the count line says so. The
        // list asks the dialog manager for Enter, and for no other key of the dialog's.
        MSG enter{list, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
        MSG escape{list, WM_KEYDOWN, VK_ESCAPE, 1, 0, {}};
        EXPECT_TRUE(SendMessageW(list, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTALLKEYS);
        EXPECT_FALSE(SendMessageW(list, WM_GETDLGCODE, VK_ESCAPE, reinterpret_cast<LPARAM>(&escape)) & DLGC_WANTALLKEYS);
        EXPECT_FALSE(SendMessageW(list, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
        ListView_SetItemState(list, 1, LVIS_FOCUSED, LVIS_FOCUSED);
        PostMessageW(list, WM_KEYDOWN, VK_RETURN, 1);
        Pump(hWnd);
        EXPECT_EQ(ClipboardText(), word(1));
        EXPECT_EQ(TextOf(count), L"« " + word(1) + L" » copié");
        EXPECT_EQ(GetFocus(), list);

        // A double click on a row, the same.
        RECT row{};
        ListView_GetItemRect(list, 4, &row, LVIR_BOUNDS);
        PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(row.left + 4, (row.top + row.bottom) / 2));
        Pump(hWnd);
        EXPECT_EQ(ClipboardText(), word(4));
        EXPECT_EQ(TextOf(count), L"« " + word(4) + L" » copié");
        EXPECT_EQ(listed.size(), searches) << "copying searched nothing";

        // Another program holds the clipboard: Enter and Ctrl+C copy nothing and say so.
        HWND other = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(OpenClipboard(other));
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetItemState(list, 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        PostMessageW(list, WM_KEYDOWN, VK_RETURN, 1);
        Pump(hWnd);
        EXPECT_EQ(TextOf(count), L"Presse-papiers occupé : rien n'a été copié");
        SetWindowTextW(count, L"");
        WithControlDown([&] {
            PostMessageW(list, WM_KEYDOWN, 'C', 1);
            Pump(hWnd);
        });
        EXPECT_EQ(TextOf(count), L"Presse-papiers occupé : rien n'a été copié");
        CloseClipboard();
        DestroyWindow(other);
        EXPECT_EQ(ClipboardText(), word(4));

        // "Rechercher" clicked while the list has the focus (through UI Automation, or
        // BM_CLICK) searches, and copies nothing.
        SendMessageW(hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
        ListView_SetItemState(list, 3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hWnd, IDC_SEARCH)));
        EXPECT_EQ(listed.size(), searches + 1);
        EXPECT_EQ(ClipboardText(), word(4));
        EXPECT_EQ(TextOf(count), WideFromWindows1252(expected.CountText()));
        SendMessageW(hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
        Click(hWnd, IDC_SEARCH);
        EXPECT_EQ(listed.size(), searches + 2);
        EXPECT_EQ(ClipboardText(), word(4));

        // Some two seconds later, the count again; Escape in the list closes the dialog.
        Soon([&expected, list, count] {
            EXPECT_EQ(TextOf(count), WideFromWindows1252(expected.CountText()));
            PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 1);
        }, 2500);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DialogTest, LettersTypedInTheListGoToTheFirstWordThatBeginsWithThem)
{
    RunModal(dlg, [&](HWND hWnd) {
        HWND list = GetDlgItem(hWnd, IDC_MATCHES);
        ListInGridMode(hWnd, L"p?r?e");
        const MatchList expected = MatchList::Find("p?r?e", MatchMode::Grid);
        SendMessageW(hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
        // Capitals and accents aside, as the grid reads them.
        Type(list, L"PÉRL");
        Pump(hWnd);
        const int focused = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
        EXPECT_EQ(focused, static_cast<int>(expected.FindPrefix("perl", 0)));
        EXPECT_EQ(RowText(list, focused).substr(0, 4), L"perl");
        EXPECT_EQ(ListView_GetItemState(list, focused, LVIS_SELECTED), UINT(LVIS_SELECTED));

        // The list view's search as other programs ask for it (a screen reader asks for a
        // row by its whole name): a prefix for LVFI_PARTIAL or LVFI_SUBSTRING, the whole
        // word otherwise, capitals aside; round to the top only with LVFI_WRAP.
        auto rowOf = [&](const char* word) {
            for (std::size_t row = 0; row < expected.Size(); ++row)
                if (expected.Word(row) == word)
                    return static_cast<LRESULT>(row);
            return LRESULT(-1);
        };
        const LRESULT perle = rowOf("perle");
        const LRESULT perl = static_cast<LRESULT>(expected.FindPrefix("perl", 0));
        const int last = static_cast<int>(expected.Size()) - 1;
        ASSERT_GE(perle, 0);
        ASSERT_NE(RowText(list, last).substr(0, 4), L"perl");
        struct Case {
            UINT flags;
            std::wstring text;
            int start;
            LRESULT found;
        };
        const std::vector<Case> cases = {
            {LVFI_STRING, L"perle", 0, perle},
            {LVFI_STRING, L"PERLE", 0, perle},
            {LVFI_STRING, L"perl", 0, -1},
            {LVFI_STRING, L"perlé", 0, rowOf("perl\xE9")},
            {LVFI_STRING | LVFI_PARTIAL, L"perl", 0, perl},
            {LVFI_PARTIAL, L"PÉRL", 0, perl},
            {LVFI_SUBSTRING, L"perl", 0, perl},
            {LVFI_STRING | LVFI_SUBSTRING, L"perl", 0, perl},
            {LVFI_STRING | LVFI_PARTIAL, L"perl", last, -1},
            {LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP, L"perl", last, perl},
            {LVFI_STRING, L"perle", last, -1},
            {LVFI_STRING | LVFI_WRAP, L"perle", last, perle},
            {LVFI_STRING | LVFI_WRAP, L"perle", static_cast<int>(perle), perle},
            {LVFI_WRAP, L"perle", last, perle},        // a string search, the whole word
            {LVFI_STRING, L"", 0, -1},
            {LVFI_PARAM, L"perle", 0, -1},
            {LVFI_NEARESTXY | LVFI_STRING, L"perle", 0, -1},
        };
        for (const Case& c : cases) {
            NMLVFINDITEMW find{};
            find.hdr = NMHDR{list, IDC_MATCHES, static_cast<UINT>(LVN_ODFINDITEMW)};
            find.iStart = c.start;
            find.lvfi.flags = c.flags;
            find.lvfi.psz = c.text.c_str();
            EXPECT_EQ(SendMessageW(hWnd, WM_NOTIFY, IDC_MATCHES, reinterpret_cast<LPARAM>(&find)), c.found)
                << std::hex << c.flags << std::dec << " " << Windows1252FromWide(c.text) << " from " << c.start;
        }
        EndDialog(hWnd, IDCANCEL);
    });
}

// --- The clue field ----------------------------------------------------------------------

namespace {

// What the list view asks of the dialog before it draws the list, or a row, into `dc`:
// the dialog's answer and the weight of the font then selected.
std::pair<LRESULT, LONG> CustomDraw(HWND dialog, DWORD stage, DWORD_PTR row, HDC dc)
{
    HWND list = GetDlgItem(dialog, IDC_MATCHES);
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr = NMHDR{list, IDC_MATCHES, static_cast<UINT>(NM_CUSTOMDRAW)};
    draw.nmcd.dwDrawStage = stage;
    draw.nmcd.dwItemSpec = row;
    draw.nmcd.hdc = dc;
    const LRESULT answer = SendMessageW(dialog, WM_NOTIFY, IDC_MATCHES, reinterpret_cast<LPARAM>(&draw));
    LOGFONTW font{};
    GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
    return {answer, font.lfWeight};
}

// Alt and a letter, as the keyboard gives them to the window that has the focus.
void AltLetter(wchar_t letter)
{
    PostMessageW(GetFocus(), WM_SYSCHAR, letter, 1 | (1 << 29));
}

} // namespace

// The relations, once loaded, stay for the process: this test runs before any other ranks
// a clue (it comes first in this file, and gtest keeps that order).
TEST_F(DialogTest, RelationsThatCannotBeLoadedLeaveTheListInItsOrderAndTheCountLineSaysSo)
{
    ASSERT_FALSE(LoadedRelations().Loaded()) << "an earlier test has ranked a clue";
    static const unsigned char damaged[] = "LXREL";
    platform::SetResourceForTesting("FICHIERS", "RELATIONS", platform::ResourceView{damaged, sizeof damaged});
    const MatchList unranked = MatchList::Find("p?r?e", MatchMode::Grid);
    RunModal(dlg, [&](HWND hWnd) {
        HWND list = GetDlgItem(hWnd, IDC_MATCHES);
        HWND count = GetDlgItem(hWnd, IDC_MATCH_COUNT);
        Click(hWnd, IDC_GRID);
        Click(hWnd, IDC_ALL_ANSWERS);
        SetDlgItemTextW(hWnd, IDC_PATTERN, L"p?r?e");
        SetDlgItemTextW(hWnd, IDC_DEFINITION, L"JOYAU");
        Pump(hWnd);
        ASSERT_EQ(ListView_GetItemCount(list), static_cast<int>(unranked.Size()));
        for (int row = 0; row < ListView_GetItemCount(list); ++row)
            EXPECT_EQ(RowText(list, row), WideFromWindows1252(unranked.Word(static_cast<std::size_t>(row))));
        EXPECT_EQ(TextOf(count), WideFromWindows1252(MatchCountText(unranked.Size())) +
                                     L". Les définitions n'ont pas pu être chargées.");
        HDC dc = CreateCompatibleDC(nullptr);
        EXPECT_EQ(CustomDraw(hWnd, CDDS_ITEMPREPAINT, 0, dc).first, CDRF_DODEFAULT) << "no row in bold";
        DeleteDC(dc);

        // Once they can be loaded, the next refresh ranks the same clue again.
        platform::SetResourceForTesting("FICHIERS", "RELATIONS", std::nullopt);
        Click(hWnd, IDC_SEARCH);
        EXPECT_EQ(RowText(list, 0), L"perle");
        EXPECT_EQ(ranked, (std::vector<std::string>{"JOYAU", "JOYAU"}));
        EndDialog(hWnd, IDCANCEL);
    });
    platform::SetResourceForTesting("FICHIERS", "RELATIONS", std::nullopt);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DialogTest, ClueTypedAfterAltDPutsItsWordsFirstInBold)
{
    const MatchList expected = MatchList::FindRanked("p?r?e", MatchMode::Grid, ClueRanking::Rank("JOYAU"));
    ASSERT_GT(expected.RelatedCount(), 0u);
    ASSERT_LT(expected.RelatedCount(), expected.Size());
    RunModal(dlg, [&](HWND hWnd) {
        HWND field = GetDlgItem(hWnd, IDC_PATTERN);
        HWND clue = GetDlgItem(hWnd, IDC_DEFINITION);
        HWND list = GetDlgItem(hWnd, IDC_MATCHES);
        HWND count = GetDlgItem(hWnd, IDC_MATCH_COUNT);
        // Unticked, Alt+D reaches no hidden field.
        AltLetter(L'd');
        Pump(hWnd);
        EXPECT_EQ(GetFocus(), field);

        Click(hWnd, IDC_ALL_ANSWERS);
        Click(hWnd, IDC_GRID);
        SetFocus(field);
        Type(field, L"p?r?e");
        Pump(hWnd);
        AltLetter(L'd');
        Pump(hWnd);
        ASSERT_EQ(GetFocus(), clue);
        listed.clear();
        Type(clue, L"JOYAU");
        Pump(hWnd);
        // One ranking and one search for the five keys.
        EXPECT_EQ(ranked, (std::vector<std::string>{"JOYAU"}));
        EXPECT_EQ(listed, (Listed{{"p?r?e", MatchMode::Grid}}));
        EXPECT_EQ(TextOf(count), WideFromWindows1252(expected.CountText())); // "33 mots, dont … liés à la définition"
        ASSERT_EQ(ListView_GetItemCount(list), static_cast<int>(expected.Size()));
        EXPECT_EQ(RowText(list, 0), L"perle");
        for (int row = 0; row < ListView_GetItemCount(list); ++row)
            EXPECT_EQ(RowText(list, row), WideFromWindows1252(expected.Word(static_cast<std::size_t>(row))));

        // The related rows in bold, the others in the list's font.
        HDC dc = CreateCompatibleDC(nullptr);
        const DWORD_PTR related = expected.RelatedCount();
        EXPECT_EQ(CustomDraw(hWnd, CDDS_PREPAINT, 0, dc).first, CDRF_NOTIFYITEMDRAW);
        EXPECT_EQ(CustomDraw(hWnd, CDDS_ITEMPREPAINT, 0, dc), (std::pair<LRESULT, LONG>{CDRF_NEWFONT, FW_BOLD}));
        EXPECT_EQ(CustomDraw(hWnd, CDDS_ITEMPREPAINT, related - 1, dc), (std::pair<LRESULT, LONG>{CDRF_NEWFONT, FW_BOLD}));
        const auto plain = CustomDraw(hWnd, CDDS_ITEMPREPAINT, related, dc);
        EXPECT_EQ(plain.first, CDRF_DODEFAULT);
        EXPECT_LT(plain.second, FW_BOLD);
        DeleteDC(dc);

        // The grid box or the pattern changed, the clue the same: searched, not ranked, again.
        Click(hWnd, IDC_GRID);
        Pump(hWnd);
        SetDlgItemTextW(hWnd, IDC_PATTERN, L"p?r?e");
        Click(hWnd, IDC_GRID);
        Pump(hWnd);
        EXPECT_EQ(listed.size(), 3u);
        EXPECT_EQ(ranked.size(), 1u);
        EXPECT_EQ(RowText(list, 0), L"perle");

        // Enter in the clue field: the list again, no box, the clue selected for the next one.
        SetFocus(clue);
        PostMessageW(clue, WM_KEYDOWN, VK_RETURN, 1);
        Pump(hWnd);
        EXPECT_EQ(listed.size(), 4u);
        EXPECT_EQ(GetFocus(), clue);
        DWORD start = 1, end = 0;
        SendMessageW(clue, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 5u);

        // Unticked from the clue field, the focus goes back to the pattern; ticked again,
        // the clue kept in its field ranks the list again.
        CheckDlgButton(hWnd, IDC_ALL_ANSWERS, BST_UNCHECKED);
        SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDC_ALL_ANSWERS, BN_CLICKED), 0);
        EXPECT_EQ(GetFocus(), field);
        Click(hWnd, IDC_ALL_ANSWERS);
        EXPECT_EQ(TextOf(clue), L"JOYAU");
        EXPECT_EQ(RowText(list, 0), L"perle");
        EXPECT_EQ(ranked.size(), 2u);
        EndDialog(hWnd, IDCANCEL);
    });
    EXPECT_TRUE(boxes.empty());
}

// Why the clue relates a row's word: the row's info tip, and the line under the list for
// the focused row; nothing for the words it does not relate.
TEST_F(DialogTest, RelatedRowsSayWhyInTheirInfoTipAndUnderTheList)
{
    const MatchList expected = MatchList::FindRanked("p?r?e", MatchMode::Grid, ClueRanking::Rank("JOYAU"));
    const int perle = static_cast<int>(expected.FindExact("perle", 0));
    const int unrelated = static_cast<int>(expected.RelatedCount());
    ASSERT_TRUE(expected.IsRelated(static_cast<std::size_t>(perle)));
    ASSERT_LT(expected.RelatedCount(), expected.Size());
    RunModal(dlg, [&](HWND hWnd) {
        HWND list = GetDlgItem(hWnd, IDC_MATCHES);
        HWND reason = GetDlgItem(hWnd, IDC_MATCH_REASON);
        ListInGridMode(hWnd, L"p?r?e", L"JOYAU");
        ASSERT_EQ(ListView_GetItemCount(list), static_cast<int>(expected.Size()));
        EXPECT_TRUE(ListView_GetExtendedListViewStyle(list) & LVS_EX_INFOTIP);

        // The info tip the list view asks for a row: the reason in place of the row's text.
        const auto infoTip = [&](int row) {
            wchar_t text[INFOTIPSIZE] = L"";
            lstrcpynW(text, RowText(list, row).c_str(), INFOTIPSIZE);
            NMLVGETINFOTIPW tip{};
            tip.hdr = NMHDR{list, IDC_MATCHES, static_cast<UINT>(LVN_GETINFOTIPW)};
            tip.pszText = text;
            tip.cchTextMax = INFOTIPSIZE;
            tip.iItem = row;
            SendMessageW(hWnd, WM_NOTIFY, IDC_MATCHES, reinterpret_cast<LPARAM>(&tip));
            return std::wstring(text);
        };
        EXPECT_EQ(infoTip(perle), L"synonyme de JOYAU");
        EXPECT_EQ(infoTip(unrelated), RowText(list, unrelated));

        // Under the list, the focused row's.
        EXPECT_EQ(TextOf(reason), L"");
        SetFocus(list);
        ListView_SetItemState(list, perle, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        Pump(hWnd);
        EXPECT_EQ(TextOf(reason), L"synonyme de JOYAU");
        PostMessageW(list, WM_KEYDOWN, VK_HOME, 1);
        Pump(hWnd);
        EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 0);
        EXPECT_EQ(TextOf(reason), infoTip(0));
        ListView_SetItemState(list, unrelated, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        Pump(hWnd);
        EXPECT_EQ(TextOf(reason), L"");
        // Another list: no row focused, nothing said.
        ListView_SetItemState(list, perle, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        SetDlgItemTextW(hWnd, IDC_DEFINITION, L"Joyau");
        Pump(hWnd);
        EXPECT_EQ(TextOf(reason), L"");
        EXPECT_EQ(infoTip(perle), L"synonyme de Joyau");
        EndDialog(hWnd, IDCANCEL);
    });
    EXPECT_TRUE(boxes.empty());
}

// The pane hidden (Alt+T) while the focus is in it: the focus goes to the pattern field and
// "Rechercher" stays the default button, so that the next Enter searches and never quits.
TEST_F(DialogTest, HidingThePaneWithTheFocusInItGivesTheFocusToTheField)
{
    for (const int focused : {IDC_DEFINITION, IDC_MATCHES}) {
        SCOPED_TRACE("focus in " + std::to_string(focused));
        patterns.clear();
        const INT_PTR result = RunModal(dlg, [&](HWND hWnd) {
            HWND field = GetDlgItem(hWnd, IDC_PATTERN);
            Click(hWnd, IDC_GRID);
            Click(hWnd, IDC_ALL_ANSWERS);
            SetDlgItemTextW(hWnd, IDC_PATTERN, L"p?r?e");
            SetDlgItemTextW(hWnd, IDC_DEFINITION, L"Joyau");
            Pump(hWnd);
            HWND control = GetDlgItem(hWnd, focused);
            SendMessageW(hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
            ASSERT_EQ(GetFocus(), control);
            WithKeyDown(VK_MENU, [&] {
                AltLetter(L't');
                Pump(hWnd);
            });
            Pump(hWnd);
            ASSERT_EQ(IsDlgButtonChecked(hWnd, IDC_ALL_ANSWERS), UINT(BST_UNCHECKED));
            EXPECT_FALSE(IsWindowVisible(control));
            EXPECT_EQ(GetFocus(), field);
            EXPECT_EQ(LOWORD(SendMessageW(hWnd, DM_GETDEFID, 0, 0)), IDC_SEARCH);
            EXPECT_EQ(GetWindowLongPtrW(GetDlgItem(hWnd, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
            EXPECT_EQ(GetWindowLongPtrW(GetDlgItem(hWnd, IDC_SEARCH), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
            PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
            Pump(hWnd);
            EXPECT_EQ(patterns, (std::vector<std::string>{"p?r?e"})) << "Enter searched";
            EndDialog(hWnd, 42);
        });
        EXPECT_EQ(result, 42) << "Enter did not quit";
    }
}

// Escape in the clue field clears a clue, and the dialog stays; in an empty clue field, as
// anywhere else, it closes the dialog (IDCANCEL).
TEST_F(DialogTest, EscapeClearsTheClueOrCloses)
{
    const struct {
        int focused;
        std::wstring clue;
        bool closes;
    } cases[] = {
        {IDC_DEFINITION, L"Joyau", false},
        {IDC_DEFINITION, L"  ", false},
        {IDC_DEFINITION, L"", true},
        {IDC_PATTERN, L"Joyau", true},
        {IDC_MATCHES, L"Joyau", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("focus in " + std::to_string(c.focused) + (c.clue.empty() ? ", no clue" : ", a clue"));
        const INT_PTR result = RunModal(dlg, [&](HWND hWnd) {
            HWND clue = GetDlgItem(hWnd, IDC_DEFINITION);
            Click(hWnd, IDC_ALL_ANSWERS);
            SetDlgItemTextW(hWnd, IDC_PATTERN, L"maison");
            SetWindowTextW(clue, c.clue.c_str());
            Pump(hWnd);
            HWND control = GetDlgItem(hWnd, c.focused);
            SendMessageW(hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
            PostMessageW(control, WM_KEYDOWN, VK_ESCAPE, 1);
            if (c.closes)
                return; // the dialog's loop takes the key
            Pump(hWnd);
            EXPECT_EQ(TextOf(clue), L"");
            EXPECT_EQ(TextOf(GetDlgItem(hWnd, IDC_PATTERN)), L"maison");
            EXPECT_EQ(GetFocus(), clue);
            SendMessageW(clue, EM_UNDO, 0, 0);
            EXPECT_EQ(TextOf(clue), c.clue) << "cleared as an edit, which can be undone";
            SetWindowTextW(clue, L"");
            PostMessageW(clue, WM_KEYDOWN, VK_ESCAPE, 1);
        });
        EXPECT_EQ(result, IDCANCEL);
    }
}

// Whatever the clue field holds, the list and its count line are those of the clue as the
// ranking reads it (Windows-1252, composed), and nothing breaks.
TEST_F(DialogTest, ClueOfAnyTextGivesAClearCountLine)
{
    std::wstring longClue;
    while (longClue.size() < 32767)
        longClue += L"joyau, bijou ";
    longClue.resize(32767);
    struct Case {
        std::wstring clue;
        std::wstring pattern;
        std::string rankedAs;
        std::wstring countEnds;
    };
    const std::vector<Case> cases = {
        {std::wstring(32767, L'a'), L"p?r?e", std::string(32767, 'a'), L" mots. Aucun mot lié à la définition"},
        {longClue, L"p?r?e", Windows1252FromWide(longClue), L" à la définition"},
        {L"\x01\x02\tJOYAU\x7F", L"p?r?e", "\x01\x02\tJOYAU\x7F", L" à la définition"},
        {L"?!… ; « »", L"p?r?e", "?!\x85 ; \xAB \xBB", L"33 mots"},              // no word: no ranking
        {L"qxzqxz wvwvw", L"p?r?e", "qxzqxz wvwvw", L" mots. Aucun mot lié à la définition"},
        {L"qxzqxz wvwvw", L"qxzqxz", "qxzqxz wvwvw", L"Aucun mot"},
        {L"PIERRE PRE\u0301CIEUSE", L"p?r?e", "PIERRE PR\xC9" "CIEUSE", L" à la définition"}, // composed
        {L"joyau\U0001F600", L"p?r?e", "joyau?", L" à la définition"},
        // A blank pattern: the related words of every length.
        {L"JOYAU", L"", "JOYAU", L" à la définition"},
    };
    RunModal(dlg, [&](HWND hWnd) {
        HWND list = GetDlgItem(hWnd, IDC_MATCHES);
        Click(hWnd, IDC_GRID);
        Click(hWnd, IDC_ALL_ANSWERS);
        for (const Case& c : cases) {
            SCOPED_TRACE("case " + std::to_string(&c - cases.data()));
            SetDlgItemTextW(hWnd, IDC_PATTERN, c.pattern.c_str());
            SetDlgItemTextW(hWnd, IDC_DEFINITION, c.clue.c_str());
            Pump(hWnd);
            ASSERT_FALSE(ranked.empty());
            EXPECT_EQ(ranked.back(), c.rankedAs);
            const MatchList expected = MatchList::FindRanked(PatternFromField(c.pattern, MatchMode::Grid), MatchMode::Grid,
                                                             ClueRanking::Rank(c.rankedAs));
            ASSERT_EQ(ListView_GetItemCount(list), static_cast<int>(expected.Size()));
            if (!expected.Empty()) {
                EXPECT_EQ(RowText(list, 0), WideFromWindows1252(expected.Word(0)));
            }
            const std::wstring count = TextOf(GetDlgItem(hWnd, IDC_MATCH_COUNT));
            EXPECT_EQ(count, WideFromWindows1252(expected.CountText()));
            EXPECT_TRUE(count.ends_with(c.countEnds)) << count;
        }
        // The related words of every length, the most related first.
        const ClueRanking joyau = ClueRanking::Rank("JOYAU");
        EXPECT_EQ(ListView_GetItemCount(list), static_cast<int>(joyau.Related().size()));
        EndDialog(hWnd, IDCANCEL);
    });
    EXPECT_TRUE(boxes.empty());
}

// --- The About box and the help ---------------------------------------------------------

TEST_F(DialogTest, AboutItemOpensTemplate100OverTheDisabledDialog)
{
    int opened = 0;
    RunModal(dlg, [&](HWND hWnd) {
        // The low four bits of a system command do not count; twice, the same box.
        for (WPARAM command : {WPARAM(IDM_ABOUTBOX), WPARAM(IDM_ABOUTBOX | 0x000F)}) {
            // The box is shown once its loop has nothing else to do.
            WhenReady([] { return FindThreadWindow(L"A propos de Lexigril") != nullptr; }, [&, hWnd] {
                HWND about = FindThreadWindow(L"A propos de Lexigril");
                ++opened;
                EXPECT_EQ(GetWindow(about, GW_OWNER), hWnd);
                EXPECT_FALSE(IsWindowEnabled(hWnd));
                const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(about, GWL_STYLE));
                EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
                RECT client;
                GetClientRect(about, &client);
                EXPECT_TRUE(SameRect(client, DialogUnits(about, 0, 0, 235, 55))) << Show(client);
                ExpectControls(about, {
                    {IDC_STATIC, L"Static", L"", {11, 17, 20, 20}, WS_VISIBLE | SS_ICON},
                    {IDC_STATIC, L"Static", L"Lexigril version 1.1", {40, 10, 119, 8},
                     WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX},
                    {IDOK, L"Button", L"OK", {178, 7, 50, 14}, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
                });
                EXPECT_NE(SendMessageW(GetWindow(about, GW_CHILD), STM_GETICON, 0, 0), 0);
                EXPECT_EQ(GetFocus(), GetDlgItem(about, IDOK));
                PostMessageW(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            });
            SendMessageW(hWnd, WM_SYSCOMMAND, command, 0);
            EXPECT_TRUE(IsWindowEnabled(hWnd));
            EXPECT_EQ(FindThreadWindow(L"A propos de Lexigril"), nullptr);
        }
        EndDialog(hWnd, IDCANCEL);
    });
    EXPECT_EQ(opened, 2);
}

TEST_F(DialogTest, F1OpensTheHelpOverTheDialog)
{
    int asked = 0;
    dlg.SetHelpHandler([&] {
        ++asked;
        WhenReady([] { return FindThreadWindow(L"Aide de Lexigril") != nullptr; }, [] {
            HWND help = FindThreadWindow(L"Aide de Lexigril");
            const std::wstring text = TextOf(GetDlgItem(help, IDC_HELP_TEXT));
            EXPECT_EQ(text.rfind(L"RECHERCHER UN MOT\r\n", 0), 0u);
            EXPECT_NE(text.find(L"IGNORER ACCENTS ET TIRETS (Alt+I)\r\n"), std::wstring::npos);
            EXPECT_NE(text.find(L"Au plus 30 mots"), std::wstring::npos);
            EXPECT_EQ(text.find(L"\n\n"), std::wstring::npos) << "every line break is CR LF";
            PostMessageW(help, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        });
        EXPECT_EQ(ShowHelpDialog(dlg.GetSafeHwnd()), IDCANCEL);
    });
    RunModal(dlg, [&](HWND hWnd) {
        HELPINFO info{};
        info.cbSize = sizeof info;
        info.iContextType = HELPINFO_WINDOW;
        SendMessageW(hWnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        EndDialog(hWnd, IDCANCEL);
    });
    EXPECT_EQ(asked, 1);
}

// --- The real search, with the word list built into this program ------------------------

TEST(DialogWordListTest, SearchesTheBuiltInList)
{
    std::vector<ShownBox> boxes;
    SetMessageBoxHook([&](HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
        boxes.push_back({owner, text, caption, type});
        return IDOK;
    });
    RazerizoDar dlg;
    RunModal(dlg, [](HWND hWnd) {
        for (auto [pattern, grid] : {std::pair{L"maison", false}, {L"ecole", true}, {L"qxzqxz", false}}) {
            SetDlgItemTextW(hWnd, IDC_PATTERN, pattern);
            CheckDlgButton(hWnd, IDC_GRID, grid ? BST_CHECKED : BST_UNCHECKED);
            SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED), 0);
        }
        EndDialog(hWnd, IDCANCEL);
    });
    SetMessageBoxHook({});
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, L"Zelo - recherche");
    EXPECT_EQ(boxes[0].type, UINT(MB_OK));
    EXPECT_EQ(boxes[0].text, L"maison\n");
    EXPECT_EQ(boxes[1].caption, L"Zelo - recherche");
    EXPECT_NE((L"\n" + boxes[1].text).find(L"\nécole\n"), std::wstring::npos) << "grid: ecole finds école";
    EXPECT_EQ(boxes[2].caption, L"Zelo - recherche de mots");
    EXPECT_EQ(boxes[2].text, L"Désolé, pas de mot correspondant");
    EXPECT_EQ(boxes[2].type, UINT(MB_ICONINFORMATION));
}

namespace {

int g_failedLoads = 0;

unsigned char* FailingLoader(std::uint32_t* /*length*/)
{
    ++g_failedLoads;
    return nullptr;
}

} // namespace

TEST(DialogWordListTest, ListThatCannotBeLoadedIsAnErrorAndEverySearchTriesAgain)
{
    std::vector<ShownBox> boxes;
    SetMessageBoxHook([&](HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
        boxes.push_back({owner, text, caption, type});
        return IDOK;
    });
    g_wordListLoaded = false;
    g_wordList.Clear();
    g_failedLoads = 0;
    SetWordTextLoaderForTesting(FailingLoader);
    const std::wstring loadFailed = L"La liste de mots n'a pas pu être chargée.";
    RazerizoDar dlg;
    RunModal(dlg, [&](HWND hWnd) {
        HWND list = GetDlgItem(hWnd, IDC_MATCHES);
        HWND count = GetDlgItem(hWnd, IDC_MATCH_COUNT);
        SetDlgItemTextW(hWnd, IDC_PATTERN, L"maison");
        Click(hWnd, IDC_SEARCH);
        Click(hWnd, IDC_SEARCH);
        EXPECT_EQ(g_failedLoads, 2);

        // Ticked, the count line says it; each change tries again.
        Click(hWnd, IDC_ALL_ANSWERS);
        EXPECT_EQ(TextOf(count), loadFailed);
        EXPECT_EQ(ListView_GetItemCount(list), 0);
        SetDlgItemTextW(hWnd, IDC_PATTERN, L"mais*");
        Pump(hWnd);
        EXPECT_EQ(TextOf(count), loadFailed);
        EXPECT_EQ(g_failedLoads, 4);

        // Once the list can be loaded, the next search has it.
        SetWordTextLoaderForTesting(nullptr);
        Click(hWnd, IDC_SEARCH);
        const MatchList mais = MatchList::Find("mais*", MatchMode::Exact);
        EXPECT_GT(mais.Size(), 0u);
        EXPECT_EQ(ListView_GetItemCount(list), static_cast<int>(mais.Size()));
        EXPECT_EQ(RowText(list, 0).substr(0, 4), L"mais");
        EXPECT_EQ(TextOf(count), WideFromWindows1252(mais.CountText()));
        EndDialog(hWnd, IDCANCEL);
    });
    SetWordTextLoaderForTesting(nullptr);
    SetMessageBoxHook({});
    ASSERT_EQ(boxes.size(), 2u);
    for (const ShownBox& box : boxes) {
        EXPECT_EQ(box.text, loadFailed);
        EXPECT_EQ(box.caption, L"Zelo - recherche de mots");
        EXPECT_EQ(box.type, UINT(MB_ICONERROR));
    }
}

// Every allocation of this program, which fails while g_failAllocations is set (the
// library's operator delete frees it with free).
void* operator new(std::size_t size)
{
    if (!g_failAllocations) {
        if (void* memory = std::malloc(size ? size : 1))
            return memory;
    }
    throw std::bad_alloc();
}
