/*
 * Tests CropBoxGeometry, the arithmetic behind the on-screen crop box. It covers which border zone
 * a point is in and its cursor, the box spanned by a drag, and the capture rectangle inside the
 * frame. It also covers resizing from a zone with a 40-pixel minimum, keeping a moved box on a
 * desktop of several screens, and the handle and window-shape rectangles.
 */
#include "panes/CropBoxGeometry.h"

#include <gtest/gtest.h>

namespace {

using G = CropBoxGeometry;

TEST(CropBoxGeometry, ZonesOfTheBorderBand)
{
    const QSize size(200, 150);
    // Points 19 pixels in from an edge are in the band, and points 21 in are not. (180, 20) still
    // counts as the top-right corner. Points outside the widget count as Inside.
    struct Case { QPoint p; int zone; } cases[] = {
        {{5, 5}, G::TopLeft},        {{19, 19}, G::TopLeft},     {{100, 5}, G::Top},
        {{195, 5}, G::TopRight},     {{180, 20}, G::TopRight},   {{5, 75}, G::Left},
        {{195, 75}, G::Right},       {{5, 145}, G::BottomLeft},  {{100, 145}, G::Bottom},
        {{195, 145}, G::BottomRight}, {{100, 75}, G::Inside},    {{21, 21}, G::Inside},
        {{-1, 75}, G::Inside},       {{200, 75}, G::Inside},
    };
    for (const Case &c : cases)
        EXPECT_EQ(G::zone_at(c.p, size), c.zone) << c.p.x() << "," << c.p.y();
    EXPECT_EQ(G::cursor_for(G::TopRight), Qt::SizeBDiagCursor);
    EXPECT_EQ(G::cursor_for(G::BottomRight), Qt::SizeFDiagCursor);
    EXPECT_EQ(G::cursor_for(G::Inside), Qt::ArrowCursor);
}

TEST(CropBoxGeometry, ADragSpansTheBox)
{
    // The drag's two corners may come in either order and at negative coordinates; the box spans
    // them. capture_rect takes 12 pixels off each side, so 200 × 150 becomes 176 × 126, and
    // geometry_for_capture adds them back.
    EXPECT_EQ(G::from_points({300, 200}, {100, 50}), QRect(100, 50, 200, 150));
    EXPECT_EQ(G::from_points({-300, 20}, {-100, 50}), QRect(-300, 20, 200, 30));
    EXPECT_EQ(G::capture_rect(QRect(100, 50, 200, 150)), QRect(112, 62, 176, 126));
    EXPECT_EQ(G::geometry_for_capture(QRect(112, 62, 176, 126)), QRect(100, 50, 200, 150));
}

// Pressed at (100, 100, 200, 150): right edge at x 299, bottom at y 249.
TEST(CropBoxGeometry, ResizeKeepsTheOppositeEdgeAndRefusesBelow40)
{
    // QRect's right() is x + width - 1, and each case keeps the opposite edge. Moving the left
    // edge in by 10 gives x 110 and width 190, still ending at 299. Only the zone's own axes
    // count, so the top drag ignores its dx of 3. A bottom-right drag of (-160, -110) reaches
    // exactly 40 × 40; one pixel more on either axis gives nullopt.
    const QRect p(100, 100, 200, 150);
    struct Case { const char *name; int zone; QPoint d; std::optional<QRect> r; } cases[] = {
        {"right border, 1 pixel out", G::Right, {1, 0}, QRect(100, 100, 201, 150)},
        {"left border in by 10: right edge stays", G::Left, {10, 0}, QRect(110, 100, 190, 150)},
        {"left border out by 30", G::Left, {-30, 5}, QRect(70, 100, 230, 150)},
        {"top border up by 5: bottom stays", G::Top, {3, -5}, QRect(100, 95, 200, 155)},
        {"bottom border", G::Bottom, {0, 20}, QRect(100, 100, 200, 170)},
        {"top-left corner", G::TopLeft, {20, 10}, QRect(120, 110, 180, 140)},
        {"top-right corner", G::TopRight, {20, 10}, QRect(100, 110, 220, 140)},
        {"bottom-left corner", G::BottomLeft, {20, 10}, QRect(120, 100, 180, 160)},
        {"bottom-right down to 40 x 40", G::BottomRight, {-160, -110}, QRect(100, 100, 40, 40)},
        {"corner to 39 wide refused", G::TopLeft, {161, 0}, std::nullopt},
        {"bottom to 39 high refused", G::Bottom, {0, -111}, std::nullopt},
        {"inside does not resize", G::Inside, {50, 50}, QRect(100, 100, 200, 150)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(G::resized(p, c.zone, c.d), c.r) << c.name;
}

TEST(CropBoxGeometry, AMovedBoxKeepsItsFrameOnTheRealDesktop)
{
    // A clamped box may stand 11 pixels past the desktop's edge. Left: -1920 - 11 = -1931. Right:
    // 1920 + 11 - 200 = 1731. On the shifted desktop the top is 200 - 11 = 189 and the bottom is
    // 1280 + 11 - 150 = 1141.
    const QRect two_screens(-1920, 0, 3840, 1080);  // a second screen left of the primary
    const QRect shifted(0, 200, 1920, 1080);        // a desktop that does not start at y 0
    struct Case { const char *name; QRect moved; QRect desktop; QPoint to; } cases[] = {
        {"inside stays", {100, 100, 200, 150}, two_screens, {100, 100}},
        {"on the left screen stays", {-1800, 100, 200, 150}, two_screens, {-1800, 100}},
        {"past the left edge snaps to it", {-1950, 100, 200, 150}, two_screens, {-1931, 100}},
        {"past the right edge", {1800, 100, 200, 150}, two_screens, {1731, 100}},
        {"above a desktop starting at 200", {50, 150, 200, 150}, shifted, {50, 189}},
        {"below it", {50, 1200, 200, 150}, shifted, {50, 1141}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(G::clamped(c.moved, c.desktop).topLeft(), c.to) << c.name;
}

TEST(CropBoxGeometry, HandlesAndShapeStayInsideTheBox)
{
    const QSize size(200, 150);
    // Handles sit 4 pixels in from the edge. The left handle is 6 × 40 and centred on y 75. A
    // corner has two bars, both ending at x 196 and y 146.
    EXPECT_EQ(G::handles(G::Left, size), QVector<QRect>{QRect(4, 55, 6, 40)});
    EXPECT_EQ(G::handles(G::BottomRight, size), (QVector<QRect>{QRect(190, 126, 6, 20), QRect(176, 140, 20, 6)}));
    EXPECT_TRUE(G::handles(G::Inside, size).isEmpty());
    const QRect box(QPoint(0, 0), size);
    for (const QRect &r : G::shape(size))
        EXPECT_TRUE(box.contains(r)) << r.x() << "," << r.y();
    // The blue frame's line is part of the shape; the middle is not.
    bool frame_line = false, middle = false;
    // The shape must include the frame line at y 11 and leave out the middle.
    for (const QRect &r : G::shape(size)) {
        frame_line |= r.contains(QPoint(100, 11));
        middle |= r.contains(QPoint(100, 75));
    }
    EXPECT_TRUE(frame_line);
    EXPECT_FALSE(middle);
}

} // namespace
