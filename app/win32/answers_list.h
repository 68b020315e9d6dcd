#pragma once
// The answers list of the main dialog: a virtual list view (LVS_OWNERDATA) over the
// matches of one pattern, which holds only their positions in the word list, and the count
// line above it. The list view asks for each row's text as it draws it (LVN_GETDISPINFO)
// and for the row that typed letters begin or that another program names (LVN_ODFINDITEM).
// The words are used from here: Ctrl+C or the context menu's "Copier" copies the selected
// rows; double-click or Enter (the list asks the dialog manager for it, and tells the
// dialog with NM_RETURN) copies one row, and the count line says so for a moment, or that
// another program holds the clipboard. Ranked by a clue, the related rows, at the top, are
// drawn in bold (NM_CUSTOMDRAW); why the clue relates a row's word is its info tip
// (LVN_GETINFOTIP) and, for the focused row, the line under the list.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <windows.h>

#include <commctrl.h>
// Windows Vista's name for LVFI_PARTIAL, which mingw's commctrl.h lacks.
#ifndef LVFI_SUBSTRING
#define LVFI_SUBSTRING 0x0004
#endif

#include "search/match_list.h"

class AnswersList {
public:
    // How long the count line says that a word was copied, in milliseconds.
    static constexpr UINT kCopiedNoticeMs = 2000;

    // The controls of the dialog that shows the list; `timerId` is a timer of the dialog
    // kept for the copied notice (the dialog passes its WM_TIMER on to OnTimer).
    void Attach(HWND dialog, HWND countLine, HWND list, HWND reasonLine, UINT_PTR timerId);
    // Why the clue relates the word at a list position (Windows-1252, empty for none): asked
    // for the rows shown only.
    using Reasoner = std::function<std::string(std::uint32_t position)>;
    void SetReasoner(Reasoner reasoner) { m_reasoner = std::move(reasoner); }
    // Gives back what Attach and the drawing made (the dialog's WM_DESTROY).
    void Detach();

    AnswersList();
    ~AnswersList();
    AnswersList(const AnswersList&) = delete;
    AnswersList& operator=(const AnswersList&) = delete;

    // Shows these matches from the top, nothing selected, with their count.
    void SetMatches(MatchList matches);
    // No rows, and the count line says that memory ran out (with nothing more to allocate).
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
    // Both say for kCopiedNoticeMs when the clipboard could not be opened.
    // The row that has the focus in the list, or -1.
    int FocusedRow() const;
    // Why the clue relates the word of `row`; empty for a row it does not relate.
    std::wstring ReasonAt(int row) const;

private:
    // These matches from the top, nothing selected; the count line as it was.
    void ShowRows(MatchList matches);
    void ShowCount();
    // The focused row's reason under the list.
    void ShowReason();
    // `text` on the count line for kCopiedNoticeMs, then the count again.
    void ShowNotice(const std::wstring& text);
    // The row of LVN_ODFINDITEM's search, or -1.
    LRESULT FindRow(const NMLVFINDITEMW& find) const;
    // The list view's custom draw: the related rows in the bold form of the list's font.
    LRESULT OnCustomDraw(NMCUSTOMDRAW& draw);
    // Makes m_bold from the list's font, unless it is made from that font already.
    void MakeBoldFont();

    HWND m_dialog = nullptr;
    HWND m_countLine = nullptr;
    HWND m_list = nullptr;
    HWND m_reasonLine = nullptr;
    UINT_PTR m_timerId = 0;
    MatchList m_matches;
    Reasoner m_reasoner;
    // The bold form of m_boldOf, the list's font when it was made (a new font, after a
    // change of scale, makes it again).
    HFONT m_bold = nullptr;
    HFONT m_boldOf = nullptr;
    // The count line's texts for when memory or the clipboard fails, made beforehand.
    std::wstring m_outOfMemoryText;
    std::wstring m_clipboardBusyText;
};
