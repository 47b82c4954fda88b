#include "NativeWindowSize.h"

namespace ostrel {

// SDL subclasses a window it is given and sees its WM_SIZE itself.
QSize nativeWindowSize(SDL_Window *)
{
    return QSize();
}

} // namespace ostrel
