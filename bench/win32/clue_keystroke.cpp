// Times a keystroke in the clue field of the Windows dialog, grid box and answers list ticked,
// to the answers list painted, for a few patterns (the relations loaded beforehand). The
// clue "Pierre précieuse" gets its last letter and loses it in turns: each keystroke ranks
// the list again. The same measure as bench/gui's answers_list --definition for the Qt
// dialog, printed in the same form, and the same clues keystroke for keystroke; at the end
// of each line, the share of the time until the rows were handed to the list, and within it
// the clue's ranking and the search in its order (the dialog's own calls, timed through its
// seams) and the list view's own handling of the messages it got meanwhile (the selection
// cleared, the new row count).
//   lexigril_bench_win32_clue_keystroke.exe [runs]   (default 15): median and max per pattern, in ms
//
// A keystroke is a WM_CHAR posted to the clue field (the letter, or backspace), as the
// keyboard's would be; the clock starts when it is posted. The field tells the dialog
// (EN_CHANGE), which posts itself one refresh; that ranks the clue, searches, and hands the
// rows to the list view (LVM_SETITEMCOUNT, which invalidates the whole list). The keystroke
// is painted when the list view's next WM_PAINT has returned: the rows are drawn in the
// window's surface (where Wine, as Windows, shows them from). The clue field, the count line
// and the line under the list paint in the same idle moment, before or after the list.
// Runs the real dialog modally, from its own message loop; needs a display (bench/win32/run.sh).
#include "app/win32/RazerizoDar.h"
#include "app/win32/message_box.h"
#include "app/win32/resource.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The clue, whole; a keystroke takes its last letter away or puts it back.
constexpr wchar_t kClue[] = L"Pierre pr\u00E9cieuse";
constexpr wchar_t kLastLetter = L'e';
constexpr const char* kPatterns[] = {"p?r?e", "m?c?r?n?", "?????", "a*", "*", ""};

// The list view's subclass: notes the rows handed over, then the paint that follows, and
// the time the list view took over its messages until the rows came.
constexpr UINT_PTR kWatchSubclass = 1;
struct PaintWatch {
    bool rowsSet = false;
    bool painted = false;
    Clock::time_point rowsSetAt;
    Clock::duration inListView{};
    int depth = 0; // messages the list view sends itself while it handles one
};

LRESULT CALLBACK WatchList(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR data)
{
    auto* watch = reinterpret_cast<PaintWatch*>(data);
    const Clock::time_point start = Clock::now();
    ++watch->depth;
    const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
    if (--watch->depth == 0 && !watch->rowsSet)
        watch->inListView += Clock::now() - start;
    if (message == LVM_SETITEMCOUNT) {
        watch->rowsSet = true;
        watch->rowsSetAt = Clock::now();
    } else if (message == WM_PAINT && watch->rowsSet)
        watch->painted = true;
    else if (message == WM_NCDESTROY)
        RemoveWindowSubclass(list, WatchList, kWatchSubclass);
    return result;
}

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The last ranking's and the last search's times, in ms.
double g_rankMs = 0;
double g_findMs = 0;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

class Bench {
public:
    Bench(HWND dialog, int runs)
        : m_dialog(dialog)
        , m_clue(GetDlgItem(dialog, IDC_DEFINITION))
        , m_list(GetDlgItem(dialog, IDC_MATCHES))
        , m_runs(runs)
    {
        SetWindowSubclass(m_list, WatchList, kWatchSubclass, reinterpret_cast<DWORD_PTR>(&m_watch));
    }
    ~Bench() { RemoveWindowSubclass(m_list, WatchList, kWatchSubclass); }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    void Run()
    {
        Until([&] { SendMessageW(GetDlgItem(m_dialog, IDC_ALL_ANSWERS), BM_CLICK, 0, 0); });
        Until([&] { SendMessageW(GetDlgItem(m_dialog, IDC_GRID), BM_CLICK, 0, 0); });
        SendMessageW(m_dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_clue), TRUE);
        // Typed but for its last letter: the relations load on the first ranking.
        Until([&] {
            for (const wchar_t* c = kClue; c[1]; ++c)
                PostMessageW(m_clue, WM_CHAR, *c, 1);
        });
        for (const char* pattern : kPatterns) {
            Until([&] { SetDlgItemTextA(m_dialog, IDC_PATTERN, pattern); });
            std::vector<double> times, handed, ranking, search, listView;
            for (int i = 0; i < m_runs; ++i) {
                times.push_back(Until([&] {
                    const bool whole = GetWindowTextLengthW(m_clue) == static_cast<int>(std::size(kClue) - 1);
                    PostMessageW(m_clue, WM_CHAR, whole ? VK_BACK : kLastLetter, 1);
                }));
                handed.push_back(m_rowsSetMs);
                ranking.push_back(g_rankMs);
                search.push_back(g_findMs);
                listView.push_back(m_listViewMs);
            }
            std::printf("grid  %-12s %7d rows  keystroke in the clue to painted: median %6.2f ms, max %6.2f"
                        "  rows handed to the list: median %6.2f ms (ranking %6.2f, search %6.2f, list view %6.2f)\n",
                        (std::string("'") + pattern + "'").c_str(), ListView_GetItemCount(m_list), Median(times),
                        *std::max_element(times.begin(), times.end()), Median(handed), Median(ranking),
                        Median(search), Median(listView));
            std::fflush(stdout);
        }
    }

private:
    // Does `change`, then runs the dialog's messages until the list has painted the rows
    // that came of it; the time taken, in ms (and in m_rowsSetMs until the rows were handed
    // to the list, in m_listViewMs the list view's share of that).
    template <typename Change>
    double Until(Change change)
    {
        m_watch = PaintWatch{};
        const Clock::time_point start = Clock::now();
        change();
        MSG msg;
        while (!m_watch.painted && GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (!IsDialogMessageW(m_dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        m_rowsSetMs = std::chrono::duration<double, std::milli>(m_watch.rowsSetAt - start).count();
        m_listViewMs = std::chrono::duration<double, std::milli>(m_watch.inListView).count();
        return MsSince(start);
    }

    HWND m_dialog;
    HWND m_clue;
    HWND m_list;
    int m_runs;
    PaintWatch m_watch;
    double m_rowsSetMs = 0;
    double m_listViewMs = 0;
};

RazerizoDar* g_dialog = nullptr;
int g_runs = 15;

// Runs from the dialog's own loop once it shows.
void CALLBACK Start(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    HWND dialog = g_dialog->GetSafeHwnd();
    if (!dialog || !IsWindowVisible(dialog)) {
        SetTimer(nullptr, 0, 10, Start);
        return;
    }
    {
        Bench bench(dialog, g_runs);
        bench.Run();
    }
    EndDialog(dialog, IDOK);
}

} // namespace

int main(int argc, char** argv)
{
    g_runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    // A box (memory run out) would wait for a click: said on standard error instead.
    SetMessageBoxHook([](HWND, const std::wstring&, const std::wstring&, UINT) {
        std::fprintf(stderr, "the dialog showed a message box\n");
        return IDOK;
    });
    RazerizoDar dlg;
    // The dialog's own ranking and search, timed.
    dlg.SetClueRanker([](std::string_view clue) {
        const Clock::time_point start = Clock::now();
        ClueRanking ranking = ClueRanking::Rank(clue);
        g_rankMs = MsSince(start);
        return ranking;
    });
    dlg.SetMatchFinder([](std::string_view pattern, MatchMode mode, const ClueRanking& ranking) {
        const Clock::time_point start = Clock::now();
        MatchList matches = MatchList::FindRanked(pattern, mode, ranking);
        g_findMs = MsSince(start);
        return matches;
    });
    g_dialog = &dlg;
    SetTimer(nullptr, 0, 10, Start);
    if (dlg.DoModal() != IDOK) {
        std::fprintf(stderr, "the dialog could not be run\n");
        return 1;
    }
    return 0;
}
