#pragma once
// Screen grab of one rectangle of the desktop. One implementation per window
// system (ScreenGrabber_x11.cpp on Linux); the rest of the library is portable.
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVPacket;

class ScreenGrabber
{
public:
    virtual ~ScreenGrabber() = default;

    // Opens the grab of `region` (in desktop pixels) at `fps` frames per second;
    // frames are due from now on. Calling it again reopens the same grab.
    // Throws ffh::Failure on error.
    virtual void open(const QRect &region, int fps) = 0;
    // Blocks until the next frame is due, then fills pkt with the pixels
    // (stride() bytes per row, pixelFormat() layout). Throws on failure.
    virtual void grab(AVPacket *pkt) = 0;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int stride() const = 0;
    virtual AVPixelFormat pixelFormat() const = 0;

    // Empty when this session's screen can be grabbed, else why not.
    static QString unsupportedReason();
    // Desktop rectangle of monitor `monitor` in device pixels; invalid when no
    // such monitor exists.
    static QRect monitorGeometry(int monitor);
    static std::unique_ptr<ScreenGrabber> create();
};
