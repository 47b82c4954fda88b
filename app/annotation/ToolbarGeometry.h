#pragma once
// Size and drag rules of the annotation toolbar. Design sizes are for a
// 1920-pixel-wide screen and scale with the width of the toolbar's screen.
#include <QPoint>
#include <QRect>
#include <QSize>

class ToolbarGeometry
{
public:
    // 55 x 400, or 55 x 20 folded to its title strip, times the scale (truncated).
    static QSize size(double scale, bool collapsed);
    // Font pixel size of the buttons and menus (12 at scale 1).
    static int fontPixels(double scale);
    // Title strip height and fold button side.
    static int titleHeight(double scale);
    static int foldButtonSide(double scale);

    // Where a drag by `d` takes the toolbar: it moves only while it stays
    // strictly inside the left and right edges of the screen it is on,
    // else it stays for that step; there is no vertical limit.
    static QPoint dragged(const QRect &toolbar, const QPoint &d, const QRect &screen);
};
