#pragma once
#include <QRect>

// Where the main window and the windows it opens are placed on a screen.
class WindowPlacement
{
public:
    // Before the first paint: first screen's size only, its origin not added.
    static QRect initial(const QRect& firstScreen);
    // The window's rectangle on a screen it is scaled for (80 % x 75 %).
    static QRect onScreen(const QRect& screen);
    // File manager, scan window: centred half of the screen.
    static QRect centredHalf(const QRect& screen);
    // Multi-view chooser: the middle third.
    static QRect middleThird(const QRect& screen);
    // Main menu above the menu button; button and bar geometry in window coordinates.
    static QRect menu(const QRect& menuButton, const QRect& bar, int windowHeight);
};
