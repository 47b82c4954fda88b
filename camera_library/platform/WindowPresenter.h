#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>

// Hands finished pictures to the window system through memory shared with
// it, without waiting while it copies them: the next picture is drawn into
// a second buffer while the server may still be reading the first. Used by
// the display surface when it draws on the CPU; where no such memory is
// offered, open() returns null and SDL presents as before.
//
// Threads: used by one thread at a time (the one that draws); may be made
// and dropped on another.
class WindowPresenter
{
public:
    struct Canvas
    {
        uint8_t *pixels = nullptr; // 32 bits per pixel: B, G, R, unused, in memory
        int pitch = 0;
        QSize size;
        int index = -1; // which buffer: each keeps what was last drawn into it
        bool fresh = false; // made for this call: holds nothing drawn yet
    };

    virtual ~WindowPresenter() = default;

    // Null when the window system, the window's pixel layout or the server's
    // reach (another IPC namespace, a remote display) leave no shared memory.
    static std::unique_ptr<WindowPresenter> open(void *nativeHandle);

    // The buffer for the next picture, of the given size (the window's).
    // Waits, for a bounded time, until the server has finished reading it.
    // Empty when no buffer could be had; the presenter is of no use then.
    virtual Canvas canvas(const QSize &size) = 0;

    // Shows the area of the canvas handed out last in the window, at the
    // same place, and returns without waiting for the server. Nothing is
    // sent while the server still copies that canvas from an earlier call.
    virtual bool present(const QRect &area) = 0;
};
