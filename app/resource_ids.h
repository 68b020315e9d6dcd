#pragma once
// Resource and control ids of the dialogs, shared by the code and the tests. Every control
// carries its id in the "controlId" property; controls with an id of their own are also
// named after it (findChild<QLineEdit*>("1000")).

namespace ids {

// End codes of a modal run.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Controls of the main dialog (IDOK is "Quitter"); IDC_STATIC for the plain labels.
inline constexpr int IDC_STATIC = -1;
inline constexpr int IDC_PATTERN = 1000;
inline constexpr int IDC_WEBSITE = 1001;
inline constexpr int IDC_SEARCH = 1002;
// Ours, beside the template's controls: the check box that reads patterns as a grid, and
// the answers list: its check box, its count line and the list itself.
inline constexpr int IDC_GRID = 1003;
inline constexpr int IDC_ALL_ANSWERS = 1004;
inline constexpr int IDC_MATCH_COUNT = 1005;
inline constexpr int IDC_MATCHES = 1006;
// The clue field above the count line, and its label ("&Définition :"), shown with the list.
inline constexpr int IDC_DEFINITION_LABEL = 1007;
inline constexpr int IDC_DEFINITION = 1008;
// Under the list: why the clue relates the current row's word.
inline constexpr int IDC_MATCH_REASON = 1009;

// Commands. IDM_ABOUTBOX is routed like a window-menu command: only id & 0xFFF0 counts.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;
inline constexpr unsigned SC_MINIMIZE = 0xF020;
inline constexpr unsigned SC_CLOSE = 0xF060;
inline constexpr unsigned SC_RESTORE = 0xF120;

} // namespace ids
