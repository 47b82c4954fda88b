/*
 * Checks CaptureMapping, which turns a crop box on the screen into the region of the camera frame
 * it covers (source_rect) and turns a frame region back into a box (screen_rect). A View holds the
 * pane's screen origin, the rectangle the picture is shown in, the device-pixel ratio, the turn,
 * the mirror and the frame size. source_rect clips the box to the shown picture and gives nothing
 * when too little is left. The last test runs a region through screen_rect and then source_rect
 * for every turn, mirror and ratio.
 */
#include "panes/CaptureMapping.h"

#include <gtest/gtest.h>

namespace {

// Builds a View that is unturned and unmirrored, at ratio 1, with a 1920 × 1080 frame unless told
// otherwise, so each case states only what differs.
CaptureMapping::View view(QPoint origin, ShowRect show, double dpr = 1.0, int rotation = 0, bool mirrored = false,
                          QSize frame = QSize(1920, 1080))
{
    return CaptureMapping::View{origin, show, dpr, rotation, mirrored, frame};
}

// The box is in global logical pixels; the picture 1920 × 1080 unless said.
TEST(CaptureMapping, BoxesCutTheRegionTheTeacherFramed)
{
    const QPoint o(100, 50);
    const ShowRect half{0, 0, 960, 540};  // shown at half size: scale 2
    // Dragged case: the box point (100, 50) is pane (0, 0). With the picture shown from x -200
    // that is picture x 200, or frame x 400, and its 100 pixels become 200. Ratio 1.5 case: the
    // logical 480 × 270 box is 720 × 405 device pixels. A 1440-wide show for 1920 frame pixels
    // scales this by 4/3 to 960 × 540. In the turned cases the box lies, relative to the origin,
    // at x 210 to 750 and y -210 to 270: the top half of the picture turned about its centre.
    struct Case { const char *name; QRect box; CaptureMapping::View v; QRect source; } cases[] = {
        {"box exactly over the shown picture", {100, 50, 960, 540}, view(o, half), {0, 0, 1920, 1080}},
        {"box half outside keeps the overlap", {580, 50, 960, 540}, view(o, half), {960, 0, 960, 1080}},
        {"box larger than the picture", {0, 0, 2000, 2000}, view(o, half), {0, 0, 1920, 1080}},
        {"picture dragged left of the pane", {100, 50, 100, 100}, view(o, {-200, 0, 960, 540}), {400, 0, 200, 200}},
        {"mirrored: the left of the view is the right of the frame", {100, 50, 480, 540}, view(o, half, 1.0, 0, true),
         {960, 0, 960, 1080}},
        {"turned right: the top of the view is the left of the frame", {310, -160, 540, 480},
         view(o, half, 1.0, 90), {0, 0, 960, 1080}},
        {"turned left: the top of the view is the right of the frame", {310, -160, 540, 480},
         view(o, half, 1.0, -90), {960, 0, 960, 1080}},
        {"half turn (rotation -180 not normalised)", {100, 50, 480, 270}, view(o, half, 1.0, -180),
         {960, 540, 960, 540}},
        {"turned right and mirrored", {310, -160, 540, 480}, view(o, half, 1.0, 90, true), {960, 0, 960, 1080}},
        {"ratio 1.5: logical box, device-pixel view", {100, 50, 480, 270}, view(o, {0, 0, 1440, 810}, 1.5),
         {0, 0, 960, 540}},
        {"ratio 1.5, surface not at the screen's origin", {400, 250, 200, 200},
         view(QPoint(300, 150), {-150, -150, 2880, 1620}, 1.5), {200, 200, 200, 200}},
    };
    for (const Case &c : cases) {
        const std::optional<QRect> r = CaptureMapping::source_rect(c.box, c.v);
        ASSERT_TRUE(r.has_value()) << c.name;
        EXPECT_EQ(*r, c.source) << c.name;
    }
}

// The second box begins at pane x 960, where the picture ends, and overlaps nothing. The sliver
// starts at 955 and keeps only 5 pixels, which is refused like the 5 × 5 click.
TEST(CaptureMapping, BoxesOverNoPictureOrTooSmallCutNothing)
{
    const QPoint o(100, 50);
    const ShowRect half{0, 0, 960, 540};
    struct Case { const char *name; QRect box; CaptureMapping::View v; } cases[] = {
        {"box beside the picture", {1100, 50, 200, 200}, view(o, half)},
        {"box touching the picture's edge only", {1060, 50, 200, 200}, view(o, half)},
        {"a click: 5 x 5 pixels", {300, 300, 5, 5}, view(o, half)},
        {"a sliver along the picture's edge", {1055, 50, 200, 540}, view(o, half)},
        {"empty box", {300, 300, 0, 0}, view(o, half)},
        {"no picture size yet", {100, 50, 960, 540}, view(o, half, 1.0, 0, false, QSize())},
        {"no show rectangle yet", {100, 50, 960, 540}, view(o, ShowRect{})},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(CaptureMapping::source_rect(c.box, c.v).has_value()) << c.name;
}

// A remembered region shown again lands where it was cut, for every turn and mirror.
TEST(CaptureMapping, ScreenRectIsTheInverse)
{
    // Turns of 180 and 270 are run as well as ±90. The 900 × 600 show for an 1800 × 1200 frame
    // scales by 2, so at ratio 1.5 the round trip passes through rounding.
    for (int rotation : {0, 90, -90, 180, 270}) {
        for (bool mirrored : {false, true}) {
            for (double dpr : {1.0, 1.5}) {
                const CaptureMapping::View v = view(QPoint(40, 30), {10, 20, 900, 600}, dpr, rotation, mirrored,
                                                    QSize(1800, 1200));
                const QRect source(300, 200, 600, 400);
                const QRect screen = CaptureMapping::screen_rect(source, v);
                const std::optional<QRect> back = CaptureMapping::source_rect(screen, v);
                ASSERT_TRUE(back.has_value()) << rotation << mirrored << dpr;
                // Rounding on the way out and back may shift the region by up to 2 pixels and
                // change its size by up to 3. A larger difference means the two mappings disagree.
                EXPECT_LE(std::abs(back->x() - source.x()), 2) << rotation << " " << mirrored << " " << dpr;
                EXPECT_LE(std::abs(back->y() - source.y()), 2) << rotation << " " << mirrored << " " << dpr;
                EXPECT_LE(std::abs(back->width() - source.width()), 3) << rotation << " " << mirrored << " " << dpr;
                EXPECT_LE(std::abs(back->height() - source.height()), 3) << rotation << " " << mirrored << " " << dpr;
            }
        }
    }
}

} // namespace
