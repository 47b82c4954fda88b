/*
 * Checks the pure geometry behind frameless windows. zoneAt labels a point with a two-digit zone:
 * the tens digit is the row (1 top, 2 middle, 3 bottom) and the units digit is the column (1 left,
 * 2 centre, 3 right), so 22 is the inner area. cursorFor maps a zone to a cursor shape.
 * moveAllowed limits horizontal move steps, resized moves the edges a zone names while keeping a
 * minimum size, and movedInside and movedInsideEachAxis keep a moved rectangle strictly inside a
 * screen.
 */
#include "FramelessGeometry.h"

#include <gtest/gtest.h>

TEST(FramelessGeometry, BorderZonesUseATenPixelMargin)
{
    const QSize window(800, 600);
    const struct
    {
        QPoint pos;
        int zone;
    } cases[] = {
        {{0, 0}, 11},     {{9, 9}, 11},     {{10, 10}, 22},   {{400, 0}, 12},  {{799, 0}, 13},
        {{790, 5}, 12},   {{791, 5}, 13},   {{0, 300}, 21},   {{799, 300}, 23}, {{0, 599}, 31},
        {{400, 590}, 20 + 2}, {{400, 591}, 32}, {{799, 599}, 33}, {{400, 300}, 22},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FramelessGeometry().zoneAt(c.pos, window), c.zone) << c.pos.x() << "," << c.pos.y();
}

TEST(FramelessGeometry, CursorFollowsZone)
{
    // Opposite corners share a diagonal cursor: FDiag for 11 and 33, BDiag for 13 and 31. Zone 0,
    // which zoneAt never returns in these cases, falls back to the arrow.
    const struct
    {
        int zone;
        Qt::CursorShape cursor;
    } cases[] = {
        {11, Qt::SizeFDiagCursor}, {33, Qt::SizeFDiagCursor}, {13, Qt::SizeBDiagCursor}, {31, Qt::SizeBDiagCursor},
        {12, Qt::SizeVerCursor},   {32, Qt::SizeVerCursor},   {21, Qt::SizeHorCursor},   {23, Qt::SizeHorCursor},
        {22, Qt::ArrowCursor},     {0, Qt::ArrowCursor},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FramelessGeometry::cursorFor(c.zone), c.cursor) << c.zone;
}

TEST(FramelessGeometry, MoveIgnoresHorizontalJumpsBeyondTheLimit)
{
    // Only the horizontal part is limited: vertical steps of 400 or 900 still pass. The limit is
    // exclusive in both directions, 100 for tool windows and 500 by default.
    const FramelessGeometry tool(FramelessGeometry::kToolWindowMoveLimit);
    EXPECT_TRUE(tool.moveAllowed({99, 0}));
    EXPECT_TRUE(tool.moveAllowed({-99, 400}));
    EXPECT_FALSE(tool.moveAllowed({100, 0}));
    EXPECT_FALSE(tool.moveAllowed({-100, 0}));
    EXPECT_TRUE(FramelessGeometry().moveAllowed({499, 0}));
    EXPECT_TRUE(FramelessGeometry().moveAllowed({-499, 900}));
    EXPECT_FALSE(FramelessGeometry().moveAllowed({500, 0}));
    EXPECT_FALSE(FramelessGeometry().moveAllowed({-500, 0}));
}

TEST(FramelessGeometry, EdgesMoveOutwardsFreelyAndInwardsDownToTheMinimum)
{
    const QRect g(100, 100, 800, 600);
    // Worked case: moving the left edge of the 800-wide rect 300 inwards would leave 500, so the
    // edge stops where the width is the 700 minimum, at x = 200.
    const QSize minimum(700, 550);
    const struct
    {
        int zone;
        QPoint offset;
        QRect expected;
    } cases[] = {
        {21, {-30, 0}, {70, 100, 830, 600}},   // left edge out
        {21, {40, 0}, {140, 100, 760, 600}},   // left edge in
        {21, {300, 0}, {200, 100, 700, 600}},  // left edge in, stops at minimum
        {23, {25, 7}, {100, 100, 825, 600}},   // right edge out, vertical part ignored
        {23, {-300, 0}, {100, 100, 700, 600}}, // right edge in, stops at minimum
        {12, {0, -20}, {100, 80, 800, 620}},   // top out
        {32, {0, -200}, {100, 100, 800, 550}}, // bottom in, stops at minimum
        {11, {-10, -10}, {90, 90, 810, 610}},  // top-left corner out
        {33, {10, 10}, {100, 100, 810, 610}},  // bottom-right corner out
        {13, {-10, 10}, {100, 110, 790, 590}}, // top-right corner in
    };
    for (const auto& c : cases)
        EXPECT_EQ(FramelessGeometry::resized(g, c.zone, c.offset, minimum), c.expected) << c.zone;
    // A rect already at the minimum size ignores an inward step completely, rather than being
    // moved.
    const QRect atMinimum(0, 0, 700, 550);
    EXPECT_EQ(FramelessGeometry::resized(atMinimum, 21, {5, 0}, minimum), atMinimum);
}

TEST(FramelessGeometry, OverlayZonesAndCursors)
{
    // On a 200x100 overlay the same 10-pixel margin applies: (10, 10) and (190, 90) are inner,
    // while (191, 91) is already the bottom-right corner.
    const QSize size(200, 100);
    const struct {
        QPoint pos;
        int zone;
        Qt::CursorShape cursor;
    } cases[] = {
        {{0, 0}, 11, Qt::SizeFDiagCursor},    {{100, 0}, 12, Qt::SizeVerCursor},
        {{199, 0}, 13, Qt::SizeBDiagCursor},  {{0, 50}, 21, Qt::SizeHorCursor},
        {{100, 50}, 22, Qt::ArrowCursor},     {{199, 50}, 23, Qt::SizeHorCursor},
        {{5, 99}, 31, Qt::SizeBDiagCursor},   {{100, 95}, 32, Qt::SizeVerCursor},
        {{195, 95}, 33, Qt::SizeFDiagCursor}, {{10, 10}, 22, Qt::ArrowCursor}, // margin edge is inside
        {{190, 90}, 22, Qt::ArrowCursor},     {{191, 91}, 33, Qt::SizeFDiagCursor},
    };
    for (const auto &c : cases) {
        const int zone = FramelessGeometry().zoneAt(c.pos, size);
        EXPECT_EQ(zone, c.zone) << c.pos.x() << "," << c.pos.y();
        EXPECT_EQ(FramelessGeometry::cursorFor(zone), c.cursor) << zone;
    }
    EXPECT_EQ(FramelessGeometry::cursorFor(0), Qt::ArrowCursor);
}

TEST(FramelessGeometry, MovesStayStrictlyInsideTheScreen)
{
    // The screen starts at x = 1920, so its right end is 3840. Touching an edge counts as leaving:
    // landing at x = 1920 or y = 0 is refused, and so is a right end of 3400 + 400 + 40 = 3840,
    // while 3819 is accepted.
    const QRect screen(1920, 0, 1920, 1080); // a second monitor
    const struct {
        QRect from;
        QPoint d;
        // movedInsideEachAxis keeps the allowed axis when the other is refused, while movedInside
        // refuses the whole move. A rect as large as the screen already touches every edge, so it
        // never moves.
        QPoint eachAxis; // region selector: axes judged separately
        QPoint allOrNothing; // control bar: both or none
    } cases[] = {
        {{2000, 100, 400, 300}, {10, 10}, {2010, 110}, {2010, 110}},
        {{1921, 100, 400, 300}, {-1, 5}, {1921, 105}, {1921, 100}},   // would touch the left edge
        {{2000, 1, 400, 300}, {5, -1}, {2005, 1}, {2000, 1}},         // would touch the top
        {{3400, 700, 400, 300}, {19, 79}, {3419, 779}, {3419, 779}},  // right end 3819 < 3840
        {{3400, 700, 400, 300}, {40, 10}, {3400, 710}, {3400, 700}},  // right end would reach 3840
        {{1920, 0, 1920, 1080}, {5, 5}, {1920, 0}, {1920, 0}},        // full screen never moves
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FramelessGeometry::movedInsideEachAxis(c.from, c.d, screen).topLeft(), c.eachAxis) << c.from.x();
        EXPECT_EQ(FramelessGeometry::movedInside(c.from, c.d, screen).topLeft(), c.allOrNothing) << c.from.x();
    }
}

TEST(FramelessGeometry, ResizeFromEdgesRespectsTheMinimum)
{
    const QSize minimum(300, 100);
    // Edges are given through bottomRight, so a resize that adds (10, 20) there grows the rect by
    // exactly 10 and 20.
    const QRect g(100, 100, 400, 200);
    const struct {
        QRect from;
        int zone;
        QPoint d;
        QRect to;
    } cases[] = {
        {g, 11, {-10, -20}, QRect(QPoint(90, 80), g.bottomRight())},
        {g, 33, {10, 20}, QRect(g.topLeft(), g.bottomRight() + QPoint(10, 20))},
        {g, 21, {15, 7}, QRect(QPoint(115, 100), g.bottomRight())}, // left edge only
        {g, 32, {15, 7}, QRect(g.topLeft(), g.bottomRight() + QPoint(0, 7))},
        {g, 13, {5, 5}, QRect(QPoint(100, 105), g.bottomRight() + QPoint(5, 0))},
        // at the minimum an edge still moves outwards but not inwards
        {QRect(100, 100, 300, 100), 21, {5, 0}, QRect(100, 100, 300, 100)},
        {QRect(100, 100, 300, 100), 21, {-5, 0}, QRect(95, 100, 305, 100)},
        {QRect(100, 100, 300, 100), 32, {0, -5}, QRect(100, 100, 300, 100)},
        {QRect(100, 100, 300, 100), 32, {0, 5}, QRect(100, 100, 300, 105)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FramelessGeometry::resized(c.from, c.zone, c.d, minimum), c.to) << c.zone;
}
