#pragma once
// The box that F1 opens over the main dialog, with the help text of both dialogs
// (app/help_text.h) as plain text.
#include <string>
#include <windows.h>

// The help text as the box shows it, lines ended by "\n".
const std::wstring& HelpText();

// Shows the help in a box of its own (template 103) over owner, which is disabled
// meanwhile: a read-only text that scrolls, and "OK". Enter, Escape or OK close it.
// IDOK or IDCANCEL, or -1 when the box could not be created.
INT_PTR ShowHelpDialog(HWND owner);
