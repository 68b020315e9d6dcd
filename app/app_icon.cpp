#include "app_icon.h"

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
    // The drawing first: with Qt's SVG icon engine present it then serves every size, the
    // images below taking over where they exist.
    QIcon icon(QStringLiteral(":/icons/128/scalable.svg"));
    for (const char* size : {"16", "32", "48"})
        icon.addFile(QStringLiteral(":/icons/128/%1.png").arg(QLatin1String(size)));
    return icon;
}
