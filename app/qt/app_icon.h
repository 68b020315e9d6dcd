#pragma once
// Icon 128, the application icon, from the resources compiled into the program.
#include <QIcon>

// The 16x16, 32x32 and 48x48 images.
QIcon LoadAppIcon();
