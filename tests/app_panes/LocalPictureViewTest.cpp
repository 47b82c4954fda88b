/*
 * Tests LocalPictureView, the fit, actual-size, turn, drag and zoom state that yields the
 * rectangle, rotation and ratio of a picture in a pane.
 */
#include "panes/LocalPictureView.h"

#include <gtest/gtest.h>

namespace {

// Requests in, rectangle and ratio out, for an 800 × 600 pane and a
// 1920 × 1080 picture.
TEST(LocalPictureView, RequestsGiveRectanglesAndRatios)
{
    // Request 1 centres the picture at full size, at (800 - 1920) / 2 = -560. Request 2 fits it:
    // 800 / 1920 gives 800 × 450 at y 75. Request 3 turns it left and reports no ratio. Fitted
    // after a turn, the picture is 1920 tall, and 600 / 1920 gives 600 × 337.
    const QSize pane(800, 600);
    struct Case
    {
        const char *name;
        std::vector<int> requests;
        ShowRect rect;
        int rotation;
        double ratio;  // reported by the last request, < 0 for none
    } cases[] = {
        {"fit", {2}, {0, 75, 800, 450}, 0, 800.0 / 1920},
        {"actual size", {1}, {-560, -240, 1920, 1080}, 0, 1.0},
        {"turn left keeps the rectangle", {2, 3}, {0, 75, 800, 450}, -90, -1},
        {"fit after a turn", {3, 2}, {100, 131, 600, 337}, -90, 600.0 / 1920},
        {"four turns count as unturned", {3, 3, 3, 3, 2}, {0, 75, 800, 450}, -360, 800.0 / 1920},
    };
    for (const Case &c : cases) {
        LocalPictureView v;
        v.reset(QSize(1920, 1080));
        std::optional<double> last;
        for (int r : c.requests)
            last = v.request(r, pane);
        EXPECT_EQ(v.rect(), c.rect) << c.name;
        EXPECT_EQ(v.rotation(), c.rotation) << c.name;
        if (c.ratio < 0)
            EXPECT_FALSE(last.has_value()) << c.name;
        else
            EXPECT_DOUBLE_EQ(last.value_or(-1), c.ratio) << c.name;
    }
}

TEST(LocalPictureView, AFittedPictureFollowsThePaneAFreeOneStays)
{
    LocalPictureView v;
    v.reset(QSize(1920, 1080));
    v.request(LocalPictureView::Fit, QSize(800, 600));
    v.relayout(QSize(1600, 900));
    EXPECT_EQ(v.rect(), (ShowRect{0, 0, 1600, 900}));
    v.drag(10, -5);
    EXPECT_EQ(v.mode(), LocalPictureView::Free);
    v.relayout(QSize(800, 600));
    EXPECT_EQ(v.rect(), (ShowRect{10, -5, 1600, 900}));
    // zoom sets the ratio itself and keeps the rectangle's centre: 960 × 540 around (810, 445)
    // starts at (330, 175).
    v.zoom(0.5);
    EXPECT_EQ(v.rect(), (ShowRect{330, 175, 960, 540}));
    EXPECT_DOUBLE_EQ(v.ratio(), 0.5);
}

TEST(LocalPictureView, WithoutAPictureNothingIsReported)
{
    LocalPictureView v;
    EXPECT_FALSE(v.request(LocalPictureView::Fit, QSize(800, 600)).has_value());
    EXPECT_EQ(v.rect(), ShowRect{});
}

} // namespace
