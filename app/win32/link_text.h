#pragma once
// A static text (with SS_NOTIFY) that opens something when clicked, made to look like a
// link to the mouse and to read as one to a screen reader: the hand cursor over it, and
// the accessible role of a link (a Dynamic Annotation through IAccPropServices, which
// needs COM on the thread; without it only the cursor changes).
#include <windows.h>

// Call once, when the control's dialog is initialised; undone when the control goes.
void MakeLinkText(HWND control);
