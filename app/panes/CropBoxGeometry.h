#pragma once
// The crop box's rules: which part of its border is under the pointer, how a
// drag on that part resizes it, where a moved box may stay on the desktop,
// and where its frame and handles are drawn. Window geometry in global
// logical pixels; positions inside the box relative to its top-left.
#include <optional>

#include <QPoint>
#include <QRect>
#include <QVector>
#include <Qt>

class CropBoxGeometry
{
public:
    enum Zone { Inside = 0, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

    static constexpr int kBand = 20;          // resize band along the border
    static constexpr int kMinimumSide = 40;   // never resized below 40 × 40
    static constexpr int kFrameInset = 11;    // blue frame; also kept on the desktop
    static constexpr int kFrameWidth = 2;
    static constexpr int kCaptureInset = 12;  // capture rectangle inside the window
    static constexpr int kHandleInset = 4;
    static constexpr int kHandleThickness = 6;
    static constexpr int kHandleLength = 20;  // edge handles are twice as long

    // Part of the border band at p (Inside for the inner area and outside).
    static int zone_at(QPoint p, QSize size);
    static Qt::CursorShape cursor_for(int zone);

    // The box spanned by two global points of a drag.
    static QRect from_points(QPoint a, QPoint b);

    // Geometry after dragging zone by delta from the geometry at the press.
    // The edge opposite the dragged one stays where it was; a step that would
    // make a side shorter than kMinimumSide is refused (nullopt).
    static std::optional<QRect> resized(const QRect &pressed, int zone, QPoint delta);

    // Where a box moved to `moved` ends up: its blue frame kept inside the
    // desktop (the virtual desktop's real geometry, whatever its origin).
    static QRect clamped(const QRect &moved, const QRect &desktop);

    // The part of the screen that is captured.
    static QRect capture_rect(const QRect &geometry);
    // Inverse of capture_rect: the window for a capture rectangle.
    static QRect geometry_for_capture(const QRect &capture);

    // Red handle rectangles for a zone, inside a box of the given size.
    static QVector<QRect> handles(int zone, QSize size);
    // Without a compositor only these pixels of the box are shown: a band
    // around the blue frame and every handle, so the picture stays visible.
    static QVector<QRect> shape(QSize size);
};
