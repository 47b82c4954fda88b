#pragma once

#include <QSize>

struct SDL_Window;

// The size the window system gives a window that SDL draws into but did not
// make. SDL learns of such a window's new size only from its event pump; on
// X11 nothing runs that pump for a caller's window, so the display surface
// asks here instead. Invalid when the platform keeps SDL informed by itself
// (Windows: SDL hooks the window's messages) or the size cannot be read.
namespace ostrel {
QSize nativeWindowSize(SDL_Window *window);
}
