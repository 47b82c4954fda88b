/*
 * Pure geometry rules for a window without system frame: zoneAt classifies a point into the
 * row-plus-column zone code, cursorFor turns that code into a resize cursor, and resized moves
 * only the edges the zone names while keeping the minimum size.
 */
#include "FrameGeometry.h"

#include <algorithm>

int FrameGeometry::zoneAt(QPoint pos, QSize windowSize)
{
    int column = 2;
    if (pos.x() <= kBorder - 1)
        column = 1;
    else if (pos.x() > windowSize.width() - kBorder)
        column = 3;
    int row = 20;
    if (pos.y() <= kBorder - 1)
        row = 10;
    else if (pos.y() > windowSize.height() - kBorder)
        row = 30;
    // Example: in an 800x600 window, pos (3, 595) has x at most 9, so column 1, and y above 590,
    // so row 30, giving zone 31, the bottom-left corner.
    return row + column;
}

Qt::CursorShape FrameGeometry::cursorFor(int zone)
{
    switch (zone) {
    case 11:
    case 33: return Qt::SizeFDiagCursor;
    case 13:
    case 31: return Qt::SizeBDiagCursor;
    case 12:
    case 32: return Qt::SizeVerCursor;
    case 21:
    case 23: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
    }
}

bool FrameGeometry::moveAllowed(QPoint offset)
{
    return offset.x() >= -kMoveLimit && offset.x() <= kMoveLimit;
}

namespace {
// How far an edge may move: outwards freely, inwards only down to the minimum.
int limitInward(int delta, bool inwardIsPositive, int length, int minimum)
{
    const bool inward = inwardIsPositive ? delta > 0 : delta < 0;
    if (!inward)
        return delta;
    // room is how far the length may still shrink; e.g. width 300 with minimum 200 and an inward
    // delta of 150 is cut to 100.
    const int room = std::max(0, length - minimum);
    return inwardIsPositive ? std::min(delta, room) : std::max(delta, -room);
}
} // namespace

QRect FrameGeometry::resized(const QRect& geometry, int zone, QPoint offset, QSize minimum)
{
    QRect g = geometry;
    const int column = zone % 10;
    const int row = zone / 10;
    // Zone 22 or 0 has no column 1 or 3 and no row 1 or 3, so the rectangle comes back unchanged.
    if (column == 1)
        g.setLeft(g.left() + limitInward(offset.x(), true, g.width(), minimum.width()));
    else if (column == 3)
        g.setRight(g.right() + limitInward(offset.x(), false, g.width(), minimum.width()));
    if (row == 1)
        g.setTop(g.top() + limitInward(offset.y(), true, g.height(), minimum.height()));
    else if (row == 3)
        g.setBottom(g.bottom() + limitInward(offset.y(), false, g.height(), minimum.height()));
    return g;
}
