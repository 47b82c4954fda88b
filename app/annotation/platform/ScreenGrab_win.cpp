#include "ScreenGrab.h"

#include <QScreen>

namespace platform {

bool screenGrabAllowed()
{
    return true;
}

QPixmap grabScreen(QScreen *screen)
{
    if (!screen)
        return QPixmap();
    // Window 0 with the default area is the whole of this screen.
    return screen->grabWindow(0);
}

}  // namespace platform
