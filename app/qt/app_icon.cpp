#include "app/qt/app_icon.h"

// Q_INIT_RESOURCE must be used outside any namespace. It also makes the linker keep the
// resource object, which lives in a static library.
static void InitIconResources()
{
    Q_INIT_RESOURCE(lexigril);
}

QIcon LoadAppIcon()
{
    static bool initialised = false;
    if (!initialised) {
        InitIconResources();
        initialised = true;
    }
    // The images only: the scalable drawing (res/icons/lexigril.svg) would bring in Qt's SVG
    // engine, which alone costs a tenth of the start-up, for no size a window icon needs.
    QIcon icon;
    for (const char* size : {"16", "32", "48"})
        icon.addFile(QStringLiteral(":/icons/128/%1.png").arg(QLatin1String(size)));
    return icon;
}
