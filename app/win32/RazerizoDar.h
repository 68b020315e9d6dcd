#pragma once
// The main dialog (template 102): the pattern field, "Rechercher", "Quitter", the pattern
// help, the web-site text, the grid check box and the answers check box, which shows the
// answers pane under them: the clue field ("Définition"), whose clue puts the words it
// points to first (Escape there clears it; in an empty field Escape closes the dialog, as
// elsewhere), the count line and the answers list (answers_list.h). The system menu
// carries the About item; F1 asks for the help.
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <windows.h>

#include "app/win32/answers_list.h"
#include "search/clue.h"
#include "search/clue_why.h"
#include "search/match_list.h"
#include "search/search.h"

class RazerizoDar {
public:
    explicit RazerizoDar(HWND pParent = nullptr);
    virtual ~RazerizoDar();

    RazerizoDar(const RazerizoDar&) = delete;
    RazerizoDar& operator=(const RazerizoDar&) = delete;

    // Runs the dialog modally, centred in the work area of the primary screen: IDOK when
    // "Quitter" ends it, IDCANCEL for Escape, the close box, Alt+F4 or the system menu's
    // close item; -1 when the dialog could not be created.
    INT_PTR DoModal();

    // The dialog's window while it runs, else null.
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Seam: how a pattern becomes a report. By default ComposeSearchReport.
    using ReportComposer = std::function<SearchReport(std::string_view pattern, MatchMode mode)>;
    void SetReportComposer(ReportComposer composer);

    // Seam: how a pattern becomes the answers list in the order of a clue's ranking (no
    // clue: list order). By default MatchList::FindRanked.
    using MatchFinder = std::function<MatchList(std::string_view pattern, MatchMode mode, const ClueRanking& ranking)>;
    void SetMatchFinder(MatchFinder finder);

    // Seam: how the clue field's text (Windows-1252) is ranked. By default ClueRanking::Rank.
    using ClueRanker = std::function<ClueRanking(std::string_view clue)>;
    void SetClueRanker(ClueRanker ranker);
    // Seam: what starts loading the ranking's data as the clue field takes the focus, until
    // a load has started (ClueRanking::LoadAhead by default; none once a test sets a ranker
    // of its own).
    using DataLoader = std::function<std::future<void>()>;
    void SetDataLoader(DataLoader loader);

    // What F1 does (the application's help); nothing when unset.
    void SetHelpHandler(std::function<void()> handler);

    // Seam: how the web-site text opens the address. By default ShellExecuteA.
    using AddressOpener = std::function<void(const char* address)>;
    void SetAddressOpener(AddressOpener opener);

    // The field's text as it was last taken from it.
    const std::wstring& Pattern() const { return m_pattern; }

protected:
    // Copies the field to m_pattern (save) or m_pattern to the field (load).
    void DoDataExchange(bool saveAndValidate);
    BOOL OnInitDialog();
    // True when the command was the About item; the others are the system's.
    bool OnSysCommand(UINT nID, LPARAM lParam);
    // True when the dialog painted itself (minimised); else the system paints it.
    bool OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnWebLink();
    void OnSearch();
    // The answers check box: shows the list and grows the dialog, or hides it and gives the
    // dialog its size back.
    void OnAllAnswers();
    void OnOK();
    void OnCancel();
    void OnHelp();

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The message's result for the dialog manager (DWLP_MSGRESULT); TRUE for the procedure.
    INT_PTR Answer(LRESULT result);

    MatchMode CurrentMode() const;
    // The out-of-memory box, which allocates nothing of ours.
    void ShowOutOfMemory();
    // The same once the current message is handled; one box for however many failures.
    void ReportOutOfMemoryLater();
    // One refresh of the list for the fields as they are when it runs, posted unless one
    // is already waiting; nothing while the list is hidden.
    void ScheduleRefresh();
    void RefreshList();
    // The ranking of the clue field's text: ranked again only when the text changed, or
    // when the last ranking could not be made.
    const ClueRanking& CurrentRanking();
    // Why m_ranking relates the word at this list position (the list's rows are its).
    std::string ReasonFor(std::uint32_t position);
    // The window size whose client area is cx by cy dialog units, with the current frame.
    SIZE WindowSizeFor(int cx, int cy) const;
    // The list takes the client area's height below the count line, but for the reason
    // line under it.
    void LayoutAnswers();

    HWND m_pParent;
    HWND m_hWnd = nullptr;
    HWND m_patternEdit = nullptr;
    std::wstring m_pattern;
    HICON m_hIcon;
    HICON m_hSmallIcon;
    ReportComposer m_composeReport;
    MatchFinder m_findMatches;
    ClueRanker m_rankClue;
    DataLoader m_loadAhead;
    std::future<void> m_loadingAhead; // waited for as the dialog goes
    // The clue field's text that m_ranking was made for.
    std::wstring m_clue;
    ClueRanking m_ranking;
    std::optional<clue::Reasons> m_reasons; // m_clue read, on the first line asked
    AnswersList m_answers;
    bool m_showingAnswers = false;
    bool m_refreshPending = false;
    bool m_outOfMemoryPending = false;
    std::wstring m_outOfMemoryText;
    std::wstring m_outOfMemoryCaption;
    std::function<void()> m_onHelp;
    AddressOpener m_openAddress;
};
