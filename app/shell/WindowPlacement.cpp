/*
 * Derives rectangles from a screen's geometry with integer division, so sizes are truncated.
 * Example: onScreen for a 1920x1080 screen at the origin gives x 192, y 135, width 1536, height
 * 810.
 */
#include "WindowPlacement.h"

QRect WindowPlacement::initial(const QRect& firstScreen)
{
    const int w = firstScreen.width();
    const int h = firstScreen.height();
    // The screen's origin is ignored here, so on a screen not at (0,0) the rectangle lies relative
    // to the virtual desktop's origin.
    return QRect(w / 8, h / 8, (w / 4) * 3, (h / 4) * 3);
}

QRect WindowPlacement::onScreen(const QRect& screen)
{
    const int w = screen.width();
    const int h = screen.height();
    return QRect(screen.x() + w / 10, screen.y() + h / 8, (w / 5) * 4, (h / 4) * 3);
}

QRect WindowPlacement::centredHalf(const QRect& screen)
{
    const int w = screen.width();
    const int h = screen.height();
    return QRect(screen.x() + w / 4, screen.y() + h / 4, w / 2, h / 2);
}

QRect WindowPlacement::middleThird(const QRect& screen)
{
    const int w = screen.width();
    const int h = screen.height();
    return QRect(screen.x() + w / 3, screen.y() + h / 3, w / 3, h / 3);
}

QRect WindowPlacement::menu(const QRect& menuButton, const QRect& bar, int windowHeight)
{
    const int bh = menuButton.height();
    const int x = menuButton.x() + bar.x();
    // The menu's bottom edge ends half a button plus half the bar above the window's bottom.
    // Example: button height 40, bar 90, window 800 gives y = 800 - 20 - 45 - 200 = 535, height
    // 200, bottom 735.
    const int y = windowHeight - bh / 2 - bar.height() / 2 - 5 * bh;
    return QRect(x, y, menuButton.width(), 5 * bh);
}
