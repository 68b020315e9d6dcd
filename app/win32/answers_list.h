#pragma once
// The answers list of the main dialog: a virtual list view (LVS_OWNERDATA) over the
// matches of one pattern, which holds only their positions in the word list, and the count
// line above it. The list view asks for each row's text as it draws it (LVN_GETDISPINFO)
// and for the row that typed letters begin (LVN_ODFINDITEM). The words are used from
// here: Ctrl+C or the context menu's "Copier" copies the selected rows; double-click or
// Enter copies one row, and the count line says so for a moment.
#include <string>
#include <windows.h>

#include "search/match_list.h"

class AnswersList {
public:
    // How long the count line says that a word was copied, in milliseconds.
    static constexpr UINT kCopiedNoticeMs = 2000;

    // The controls of the dialog that shows the list; `timerId` is a timer of the dialog
    // kept for the copied notice (the dialog passes its WM_TIMER on to OnTimer).
    void Attach(HWND dialog, HWND countLine, HWND list, UINT_PTR timerId);

    // Shows these matches from the top, nothing selected, with their count.
    void SetMatches(MatchList matches);
    // No rows, and the count line says that memory ran out.
    void ShowOutOfMemory();
    // No rows, and the memory of the last matches given back.
    void Clear();
    const MatchList& Matches() const { return m_matches; }

    // The one column as wide as the list's client area (after a size or a scroll bar
    // change).
    void FitColumn();

    // The list view's notifications: true when handled, with the dialog's answer in
    // `result`.
    bool OnNotify(NMHDR& header, LRESULT& result);
    // The context menu of the list at `screen` (-1, -1: from the keyboard).
    void OnContextMenu(POINT screen);
    // True when the timer was the copied notice's.
    bool OnTimer(UINT_PTR timerId);

    // The selected rows' words, in list order, one per line ("\r\n" between them).
    std::wstring SelectedText() const;
    // Copies the selected rows to the clipboard; nothing when none is selected.
    void CopySelection();
    // Copies the word of `row` and says so on the count line for kCopiedNoticeMs.
    void CopyRow(int row);
    // The row that has the focus in the list, or -1.
    int FocusedRow() const;

private:
    void ShowCount();

    HWND m_dialog = nullptr;
    HWND m_countLine = nullptr;
    HWND m_list = nullptr;
    UINT_PTR m_timerId = 0;
    MatchList m_matches;
};
