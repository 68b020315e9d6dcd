#include "app/qt/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>
#include <cstdint>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    const std::int64_t product = std::int64_t{a} * b;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t num = product < 0 ? -product : product;
    const std::int64_t den = c < 0 ? -std::int64_t{c} : c;
    const std::int64_t rounded = (num + den / 2) / den;
    return static_cast<int>(negative ? -rounded : rounded);
}

DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    return {(metrics.horizontalAdvance(alphabet) / 26 + 1) / 2, metrics.height()};
}

QRect MapDialogRect(const DialogBaseUnits& units, const QRect& du)
{
    const int left = MulDiv(du.x(), units.cx, 4);
    const int top = MulDiv(du.y(), units.cy, 8);
    const int right = MulDiv(du.x() + du.width(), units.cx, 4);
    const int bottom = MulDiv(du.y() + du.height(), units.cy, 8);
    return {left, top, right - left, bottom - top};
}

void SetControlId(QWidget* control, int id, const char* name)
{
    control->setProperty("controlId", id);
    control->setObjectName(id > 0 ? QString::number(id) : QLatin1String(name));
}
