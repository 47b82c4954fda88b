#pragma once
// Reading back what a screen shows, for the annotation screenshot. Wayland
// does not let a program read the screen; X11 and Windows do. One file per OS.
#include <QPixmap>

class QScreen;

namespace platform {

bool screenGrabAllowed();
// The whole screen, as shown; null when it cannot be read.
QPixmap grabScreen(QScreen *screen);

}  // namespace platform
