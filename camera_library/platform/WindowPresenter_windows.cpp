#include "WindowPresenter.h"

// SDL's software renderer presents through GDI there; no shared buffers.
std::unique_ptr<WindowPresenter> WindowPresenter::open(void *)
{
    return nullptr;
}
