#include "NativeWindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace ostrel {

// Uses SDL's own display connection, so the answer reflects every request
// the window's owner has flushed, and no second connection is opened.
QSize nativeWindowSize(SDL_Window *window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return QSize();
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
        return QSize();
    return QSize(attributes.width, attributes.height);
}

} // namespace ostrel
