#pragma once

#include "platform/WindowPresenter.h"

#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>

// Pictures the display surface draws on the CPU, on their way to the window
// through the presenter's shared buffers. Each buffer keeps the white around
// the picture it was last given, so the white is painted only when the
// picture's place changes; a picture the window shows already is sent again
// instead of being drawn again.
//
// Threads: those of the display surface that owns it.
class WindowCanvas
{
public:
    // What a buffer holds and the window shows.
    struct Shown
    {
        QRect area;
        int orientation = -1;
        quint64 serial = 0;
        bool operator==(const Shown &o) const
        {
            return area == o.area && orientation == o.orientation && serial == o.serial;
        }
    };

    // Looks once per window for the window system's shared buffers.
    void attach(void *nativeHandle);
    void detach();
    bool usable() const { return m_presenter != nullptr; }

    // True when the window shows that picture from this canvas already; it
    // is sent again (the window may have been covered since).
    bool showAgain(const Shown &picture);
    // The top-left pixel of a buffer of the window's size, white around
    // picture; null when no buffer could be had (the canvas is unusable then).
    uint8_t *begin(const QSize &window, const QRect &picture, int *pitch);
    // Sends the buffer begun last to the window, now holding picture; with
    // drawn false nothing is sent and the buffer's picture counts as lost.
    void finish(const Shown &picture, bool drawn);
    // The window has been drawn by other means since.
    void forget() { m_shown = Shown(); }

private:
    struct Bands
    {
        QRect picture;
        QSize window;
    };

    std::unique_ptr<WindowPresenter> m_presenter;
    void *m_handle = nullptr;
    bool m_tried = false;
    Bands m_bands[2];
    int m_index = -1; // buffer begun last
    QSize m_window;
    Shown m_shown;
};
