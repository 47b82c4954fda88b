#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

// Move and resize rules of a window without system frame. Border zones are
// column (1 left, 2 middle, 3 right) plus row (10 top, 20 middle, 30 bottom):
// 11..33, 22 being the inner area; 0 means no zone.
class FrameGeometry
{
public:
    static constexpr int kBorder = 10;
    static constexpr int kMoveLimit = 499;

    static int zoneAt(QPoint pos, QSize windowSize);
    static Qt::CursorShape cursorFor(int zone);
    // A drag of the bars moves the window only by a plausible step; a larger
    // horizontal jump between two events is ignored.
    static bool moveAllowed(QPoint offset);
    // Geometry after dragging the edge or corner of `zone` by `offset`. Edges
    // always move outwards; inwards only down to the minimum size.
    static QRect resized(const QRect& geometry, int zone, QPoint offset, QSize minimum);
};
