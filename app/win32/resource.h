// Resource, control and command ids of the Windows dialog, shared by the resource script
// (res/win32/lexigril.rc) and the code. Plain #defines: the resource compiler reads this
// file too.
#pragma once

// Dialog templates. 103, the help that F1 opens, is ours.
#define IDD_ABOUTBOX 100
#define IDD_LEXIGRIL_DIALOG 102
#define IDD_HELP 103

// String 101 names the About item of the system menu; icon 128 is the application's.
#define IDS_ABOUTBOX 101
#define IDR_MAINFRAME 128

// Controls of the main dialog; IDOK (1) is "Quitter" there and "OK" in the About box.
#define IDC_PATTERN 1000
#define IDC_WEBSITE 1001
#define IDC_SEARCH 1002
// Ours, beside the template's controls: the check box that reads patterns as a grid.
#define IDC_GRID 1003
// The answers list: its check box, the count line above it (its label for screen readers)
// and the list itself.
#define IDC_ALL_ANSWERS 1004
#define IDC_MATCH_COUNT 1005
#define IDC_MATCHES 1006
// The clue field above the count line and its label (Alt+D), shown with the list.
#define IDC_DEFINITION_LABEL 1007
#define IDC_DEFINITION 1008
// Under the list: why the clue relates the selected row's word.
#define IDC_MATCH_REASON 1009

// The text of the help dialog.
#define IDC_HELP_TEXT 1010

// The About item of the system menu. Routed like the system's own commands: only
// id & 0xFFF0 counts.
#define IDM_ABOUTBOX 0x0010

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
