#pragma once
// Which part of the camera's full-resolution picture a crop box covers. The
// camera draws the picture into the show rectangle (device pixels of the
// pane's surface), mirrored first and then turned about the rectangle's
// centre; the box is a window in global logical pixels. The box is mapped
// back through the same turn and mirror, so it cuts what the teacher framed.
#include <optional>

#include <QPoint>
#include <QRect>
#include <QSize>

#include "panes/ViewGeometry.h"

class CaptureMapping
{
public:
    // Smaller cuts are taken for a slip of the mouse, not a framing.
    static constexpr int kMinimumSide = 16;

    struct View
    {
        QPoint surface_origin;  // top-left of the pane's surface, global logical pixels
        ShowRect show;          // device pixels relative to the surface
        double dpr = 1.0;
        int rotation = 0;       // degrees, multiples of 90, not normalised
        bool mirrored = false;
        QSize frame;            // the camera's picture size
    };

    // Region of the frame under capture (global logical pixels), clipped to
    // the frame; nullopt when it covers no picture or less than kMinimumSide
    // frame pixels in either direction.
    static std::optional<QRect> source_rect(const QRect &capture, const View &view);

    // Where a region of the frame appears on the screen (global logical
    // pixels): the inverse of source_rect, for offering a box again.
    static QRect screen_rect(const QRect &source, const View &view);

    // The picture's outline on the screen, device pixels relative to the
    // surface: the show rectangle turned about its centre.
    static QRectF shown_extent(const View &view);
};
