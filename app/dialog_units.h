#pragma once
// Dialog units, the measure of the dialog templates, and their conversion to pixels the
// way the Windows dialog manager does it: the horizontal base unit is the average width
// of "A..Za..z" in the dialog's font, the vertical one is the font's height; a rectangle
// maps corner by corner, x * baseX / 4 and y * baseY / 8, rounded to the nearest pixel.
#include <QFont>
#include <QRect>

struct DialogBaseUnits {
    int cx = 0;
    int cy = 0;
};

// a * b / c rounded half away from zero, without intermediate overflow. 0 when c is 0.
int MulDiv(int a, int b, int c);

DialogBaseUnits BaseUnitsOf(const QFont& font);

// Maps a rectangle given in dialog units (x, y, width, height) to pixels.
QRect MapDialogRect(const DialogBaseUnits& units, const QRect& dialogUnits);

