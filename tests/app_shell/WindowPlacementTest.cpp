/*
 * Checks the rectangles WindowPlacement computes from a screen's geometry. The initial rect
 * ignores the screen's offset, the other rects add it back, and the menu is anchored above the
 * menu button inside its bar.
 */
#include "shell/WindowPlacement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, InitialRectIgnoresTheScreenOrigin)
{
    // On a 1366x768 screen, height 576 is three quarters of 768 and y 96 centres it. The x stays
    // at 170 although this screen starts at x 1920.
    EXPECT_EQ(WindowPlacement::initial(QRect(1920, 0, 1366, 768)), QRect(170, 96, 1023, 576));
}

TEST(WindowPlacement, RectsFollowTheScreenTheWindowIsOn)
{
    const QRect second(1920, 0, 1366, 768);
    EXPECT_EQ(WindowPlacement::onScreen(QRect(0, 0, 1920, 1080)), QRect(192, 135, 1536, 810));
    EXPECT_EQ(WindowPlacement::onScreen(second), QRect(1920 + 136, 96, 1092, 576));
    EXPECT_EQ(WindowPlacement::centredHalf(second), QRect(1920 + 341, 192, 683, 384));
    EXPECT_EQ(WindowPlacement::middleThird(second), QRect(1920 + 455, 256, 455, 256));
}

TEST(WindowPlacement, MenuSitsAboveTheMenuButton)
{
    // Button 120x40 centred in a 90-pixel bar whose left edge is at x 1400.
    const QRect button(0, 25, 120, 40);
    const QRect bar(1400, 720, 130, 90);
    EXPECT_EQ(WindowPlacement::menu(button, bar, 810), QRect(1400, 810 - 20 - 45 - 200, 120, 200));
}
