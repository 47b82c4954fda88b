/*
 * Pure arithmetic on a scale factor, each result truncated: scale 1.5 gives 82 x 600, or 82 x 30
 * when folded.
 */
#include "ToolbarGeometry.h"

QSize ToolbarGeometry::size(double scale, bool collapsed)
{
    return QSize(int(55 * scale), collapsed ? int(20 * scale) : int(400 * scale));
}

int ToolbarGeometry::fontPixels(double scale)
{
    return qMax(1, int(12 * scale));
}

int ToolbarGeometry::titleHeight(double scale)
{
    return int(20 * scale);
}

int ToolbarGeometry::foldButtonSide(double scale)
{
    return int(15 * scale);
}

QPoint ToolbarGeometry::dragged(const QRect &toolbar, const QPoint &d, const QRect &screen)
{
    const int left = toolbar.x() + d.x();
    const int right = left + toolbar.width();
    // With a screen from 0 to 1920, a toolbar 55 wide at x 1860 dragged by +10 would end at 1925,
    // so it stays put.
    if (left > screen.left() && right < screen.left() + screen.width())
        return toolbar.topLeft() + d;
    return toolbar.topLeft();
}
