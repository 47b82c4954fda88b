/*
 * Pure rectangle arithmetic for frameless windows. zoneAt() and cursorFor() map a point to a
 * border zone and its cursor, and resized() moves the edges of that zone. moveAllowed(),
 * movedInside() and movedInsideEachAxis() decide whether a drag step is made.
 */
#include "FramelessGeometry.h"

#include <algorithm>

// With a 400x300 window and border 10, (5,150) gives column 1 and row 20, zone 21, and (395,295)
// gives 33. The tests are strict, so x = 390 still counts as middle.
int FramelessGeometry::zoneAt(QPoint pos, QSize windowSize) const
{
    int column = 2;
    if (pos.x() < m_border)
        column = 1;
    else if (pos.x() > windowSize.width() - m_border)
        column = 3;
    int row = 20;
    if (pos.y() < m_border)
        row = 10;
    else if (pos.y() > windowSize.height() - m_border)
        row = 30;
    return row + column;
}

Qt::CursorShape FramelessGeometry::cursorFor(int zone)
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

bool FramelessGeometry::moveAllowed(QPoint offset) const
{
    // Only the x step is limited; any vertical step passes.
    return offset.x() >= -m_moveLimit && offset.x() <= m_moveLimit;
}

namespace {
// How far an edge may move: outwards freely, inwards only down to the minimum.
int limitInward(int delta, bool inwardIsPositive, int length, int minimum)
{
    const bool inward = inwardIsPositive ? delta > 0 : delta < 0;
    if (!inward)
        return delta;
    // Width 300, minimum 200, left edge dragged right by 150: room is 100, so the edge moves 100.
    const int room = std::max(0, length - minimum);
    return inwardIsPositive ? std::min(delta, room) : std::max(delta, -room);
}

bool staysInside(int start, int length, int delta, int areaStart, int areaLength)
{
    // Both ends are strict, so a window may not touch the area's first or last coordinate.
    return areaStart < start + delta && start + delta + length < areaStart + areaLength;
}
} // namespace

QRect FramelessGeometry::resized(const QRect &geometry, int zone, QPoint offset, QSize minimum)
{
    QRect g = geometry;
    // Zones 0 and 22 match no edge and return the geometry unchanged.
    const int column = zone % 10;
    const int row = zone / 10;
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

QRect FramelessGeometry::movedInsideEachAxis(const QRect &g, QPoint d, const QRect &area)
{
    QRect r = g;
    if (staysInside(g.x(), g.width(), d.x(), area.x(), area.width()))
        r.moveLeft(g.x() + d.x());
    if (staysInside(g.y(), g.height(), d.y(), area.y(), area.height()))
        r.moveTop(g.y() + d.y());
    return r;
}

QRect FramelessGeometry::movedInside(const QRect &g, QPoint d, const QRect &area)
{
    const bool ok = staysInside(g.x(), g.width(), d.x(), area.x(), area.width())
                    && staysInside(g.y(), g.height(), d.y(), area.y(), area.height());
    return ok ? g.translated(d) : g;
}
