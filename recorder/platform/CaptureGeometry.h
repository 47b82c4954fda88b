#pragma once
// Turns what the recorder asks for (a region relative to a monitor, an output
// size) into what the grabber and encoder can use.
#include <QRect>
#include <QSize>

struct CaptureGeometry {
    QRect region;   // desktop pixels, inside the monitor, never empty when valid
    QSize output;   // even width and height (4:2:0 video needs them)
    bool valid = false;

    // relative: region in logical pixels from the monitor's top-left corner;
    // monitor: the monitor's rectangle in device pixels; dpr: device pixels per
    // logical pixel; width/height: requested video size, 0 or less meaning the
    // region's own size.
    static CaptureGeometry compute(const QRect &relative, const QRect &monitor, double dpr, int width,
                                   int height);
};
