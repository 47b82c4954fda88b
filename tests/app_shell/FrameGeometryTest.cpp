/*
 * Checks the pure geometry helpers behind resizing a frameless window. Zones are two-digit codes:
 * the tens digit is the row (1 top edge, 2 middle, 3 bottom edge) and the units digit the column
 * (1 left, 2 middle, 3 right), so 22 is the interior. zoneAt picks a zone from a pointer position,
 * cursorFor maps it to a resize cursor, and resized applies a drag offset to the edges the zone
 * names.
 */
#include "shell/FrameGeometry.h"

#include <gtest/gtest.h>

TEST(FrameGeometry, BorderZonesUseATenPixelMargin)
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
    // The margin is ten pixels. x 9 is still the left column and x 10 the middle. On an 800-wide
    // window x 790 is middle and x 791 right, so the right margin covers 791 to 799.
    for (const auto& c : cases)
        EXPECT_EQ(FrameGeometry::zoneAt(c.pos, window), c.zone) << c.pos.x() << "," << c.pos.y();
}

TEST(FrameGeometry, CursorFollowsZone)
{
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
        EXPECT_EQ(FrameGeometry::cursorFor(c.zone), c.cursor) << c.zone;
}

TEST(FrameGeometry, MoveIgnoresHorizontalJumpsBeyond499)
{
    // A move step is allowed only while its horizontal part stays within 499 either way; the
    // vertical part, 900 here, is not limited.
    EXPECT_TRUE(FrameGeometry::moveAllowed({499, 0}));
    EXPECT_TRUE(FrameGeometry::moveAllowed({-499, 900}));
    EXPECT_FALSE(FrameGeometry::moveAllowed({500, 0}));
    EXPECT_FALSE(FrameGeometry::moveAllowed({-500, 0}));
}

TEST(FrameGeometry, EdgesMoveOutwardsFreelyAndInwardsDownToTheMinimum)
{
    const QRect g(100, 100, 800, 600);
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
    // Inward moves clamp at the minimum: the left edge pushed in by 300 on an 800-wide window with
    // minimum 700 moves only 100, giving x 200 and width 700. Only the axes of the zone move, so
    // the right edge ignores the 7 of vertical offset.
    for (const auto& c : cases)
        EXPECT_EQ(FrameGeometry::resized(g, c.zone, c.offset, minimum), c.expected) << c.zone;
    const QRect atMinimum(0, 0, 700, 550);
    // A window already at its minimum does not shrink further.
    EXPECT_EQ(FrameGeometry::resized(atMinimum, 21, {5, 0}, minimum), atMinimum);
}
