#pragma once
// Dialog units, the measure of the dialog templates, and their conversion to pixels the
// way the Windows dialog manager does it: the horizontal base unit is the average width
// of "A..Za..z" in the dialog's font, the vertical one is the font's height; a rectangle
// maps corner by corner, x * baseX / 4 and y * baseY / 8, rounded to the nearest pixel.
// Also how a control carries its template id.
#include <QFont>
#include <QRect>

class QWidget;

struct DialogBaseUnits {
    int cx = 0;
    int cy = 0;
};

// a * b / c rounded half away from zero, without intermediate overflow. 0 when c is 0.
int MulDiv(int a, int b, int c);

DialogBaseUnits BaseUnitsOf(const QFont& font);

// Maps a rectangle given in dialog units (x, y, width, height) to pixels.
QRect MapDialogRect(const DialogBaseUnits& units, const QRect& dialogUnits);


// Gives a control its template id: the "controlId" property, and as object name the id
// itself when it is a real one (findChild<QLineEdit*>("1000")), else `name` (a label
// with IDC_STATIC).
void SetControlId(QWidget* control, int id, const char* name = "");
