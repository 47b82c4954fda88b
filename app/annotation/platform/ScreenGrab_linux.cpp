#include "ScreenGrab.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

bool screenGrabAllowed()
{
    // Wayland gives back black pictures instead of refusing.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QPixmap grabScreen(QScreen *screen)
{
    if (!screen || !screenGrabAllowed())
        return QPixmap();
    // Window 0 with the default area is the whole of this screen.
    return screen->grabWindow(0);
}

}  // namespace platform
