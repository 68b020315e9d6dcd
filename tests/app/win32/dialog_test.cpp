// The Windows dialogs in-process, under the system's own dialog manager (Wine in CI): the
// templates as the user sees them, the system menu, the search with its conversions and
// boxes, the About box and the help. Needs a display.
#include "app/web_site.h"
#include "app/win32/CAboutDlg.h"
#include "app/win32/RazerizoDar.h"
#include "app/win32/help_dialog.h"
#include "app/win32/message_box.h"
#include "app/win32/resource.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// --- Running code inside a modal loop --------------------------------------------------

// fn runs from the message loop that is running `delayMs` from now: the one of the
// dialog, or of a box that it opened.
void Soon(std::function<void()> fn, UINT delayMs = 10)
{
    static std::map<UINT_PTR, std::function<void()>> pending;
    const UINT_PTR id = SetTimer(nullptr, 0, delayMs, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        auto it = pending.find(timer);
        if (it == pending.end())
            return;
        const std::function<void()> run = std::move(it->second);
        pending.erase(it);
        run();
    });
    pending[id] = std::move(fn);
}

// Runs dlg modally with `script` called once it is up; the script ends it. A dialog still
// open after 20 s is cancelled so that a failed test ends.
INT_PTR RunModal(RazerizoDar& dlg, std::function<void(HWND)> script)
{
    Soon([&dlg, script] { script(dlg.GetSafeHwnd()); });
    Soon([&dlg] {
        if (HWND hWnd = dlg.GetSafeHwnd()) {
            ADD_FAILURE() << "the dialog was still open after 20 s";
            EndDialog(hWnd, 99);
        }
    }, 20000);
    return dlg.DoModal();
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
    }
    void TearDown() override { SetMessageBoxHook({}); }

    RazerizoDar dlg;
    SearchReport report{"mot\n", "Zelo - recherche", SearchReport::Style::Plain, 1};
    std::vector<std::string> patterns;
    std::vector<MatchMode> modes;
    std::vector<ShownBox> boxes;
};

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
        EXPECT_TRUE(SameRect(client, DialogUnits(hWnd, 0, 0, 284, 104))) << Show(client);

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
        });

        // The focus in the field, "Rechercher" the default button, the check box off.
        EXPECT_EQ(GetFocus(), GetDlgItem(hWnd, IDC_PATTERN));
        EXPECT_EQ(LOWORD(SendMessageW(hWnd, DM_GETDEFID, 0, 0)), IDC_SEARCH);
        EXPECT_EQ(IsDlgButtonChecked(hWnd, IDC_GRID), UINT(BST_UNCHECKED));

        // Tab order: the template's, the check box last.
        HWND quit = GetDlgItem(hWnd, IDOK);
        std::vector<int> order;
        for (HWND c = quit; order.size() < 5; c = GetNextDlgTabItem(hWnd, c, FALSE))
            order.push_back(GetDlgCtrlID(c));
        EXPECT_EQ(order, (std::vector<int>{IDOK, IDC_PATTERN, IDC_SEARCH, IDC_GRID, IDOK}));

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

// The dialog manager's keys, sent as the keyboard would.
TEST_F(DialogTest, EnterInTheFieldSearchesAndEscapeCancels)
{
    const INT_PTR result = RunModal(dlg, [&](HWND hWnd) {
        HWND field = GetDlgItem(hWnd, IDC_PATTERN);
        SetWindowTextW(field, L"ma#s#n");
        PostMessageW(field, WM_KEYDOWN, VK_RETURN, 1);
        Soon([this, field] {
            EXPECT_EQ(patterns, (std::vector<std::string>{"ma#s#n"}));
            PostMessageW(field, WM_KEYDOWN, VK_ESCAPE, 1);
        }, 200);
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

// --- The About box and the help ---------------------------------------------------------

TEST_F(DialogTest, AboutItemOpensTemplate100OverTheDisabledDialog)
{
    int opened = 0;
    RunModal(dlg, [&](HWND hWnd) {
        // The low four bits of a system command do not count; twice, the same box.
        for (WPARAM command : {WPARAM(IDM_ABOUTBOX), WPARAM(IDM_ABOUTBOX | 0x000F)}) {
            Soon([&, hWnd] {
                HWND about = FindThreadWindow(L"A propos de Lexigril");
                ASSERT_NE(about, nullptr);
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
            }, 100);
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
        Soon([] {
            HWND help = FindThreadWindow(L"Aide de Lexigril");
            ASSERT_NE(help, nullptr);
            const std::wstring text = TextOf(GetDlgItem(help, IDC_HELP_TEXT));
            EXPECT_EQ(text.rfind(L"RECHERCHER UN MOT\r\n", 0), 0u);
            EXPECT_NE(text.find(L"IGNORER ACCENTS ET TIRETS (Alt+I)\r\n"), std::wstring::npos);
            EXPECT_NE(text.find(L"Au plus 30 mots"), std::wstring::npos);
            EXPECT_EQ(text.find(L"\n\n"), std::wstring::npos) << "every line break is CR LF";
            PostMessageW(help, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        }, 100);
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
