#include "panes/ViewGeometry.h"

#include <gtest/gtest.h>

namespace {

struct FitCase
{
    const char *name;
    int W, H, iw, ih, rotation;
    double dpr;
    ShowRect expect;
    double ratio;
};

class FitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTable, RectangleAndRatio)
{
    const FitCase &c = GetParam();
    const FitResult r = ViewGeometry::fit(c.W, c.H, c.iw, c.ih, c.rotation, c.dpr);
    EXPECT_EQ(r.rect.x, c.expect.x);
    EXPECT_EQ(r.rect.y, c.expect.y);
    EXPECT_EQ(r.rect.w, c.expect.w);
    EXPECT_EQ(r.rect.h, c.expect.h);
    EXPECT_NEAR(r.action_ratio, c.ratio, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Pane, FitTable,
    ::testing::Values(
        // Wider picture than pane: width-fitted, letterboxed.
        FitCase{"wide", 800, 600, 1920, 1080, 0, 1.0, {0, 75, 800, 450}, 800.0 / 1920},
        // One left turn: height-fitted turned extent 337 x 600 at x 231, handed
        // over as the unturned rectangle with the same centre.
        FitCase{"left_turn", 800, 600, 1920, 1080, -90, 1.0, {100, 131, 600, 337}, 337.0 / 1080},
        FitCase{"right_turn", 800, 600, 1920, 1080, 90, 1.0, {100, 131, 600, 337}, 337.0 / 1080},
        FitCase{"half_turn", 800, 600, 1920, 1080, 180, 1.0, {0, 75, 800, 450}, 800.0 / 1920},
        // Four left turns: -360 counts as unturned.
        FitCase{"four_left_turns", 800, 600, 1920, 1080, -360, 1.0, {0, 75, 800, 450}, 800.0 / 1920},
        FitCase{"turn_450", 800, 600, 1920, 1080, 450, 1.0, {100, 131, 600, 337}, 337.0 / 1080},
        // Equal aspect ratios take the height-fitted branch (x from W, h = H).
        FitCase{"equal_aspect", 800, 600, 1600, 1200, 0, 1.0, {0, 0, 800, 600}, 0.5},
        // Taller picture than pane.
        FitCase{"tall", 800, 600, 600, 800, 0, 1.0, {175, 0, 450, 600}, 0.75},
        // Device pixel ratio 1.5: offsets and sizes in device pixels.
        FitCase{"wide_dpr_1_5", 800, 600, 1920, 1080, 0, 1.5, {0, 112, 1200, 675}, 1200.0 / 1920},
        FitCase{"left_turn_dpr_1_5", 800, 600, 1920, 1080, -90, 1.5, {149, 197, 900, 506}, 506.0 / 1080}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FitEdge, EmptyPictureOrPaneGivesEmptyRectangle)
{
    EXPECT_EQ(ViewGeometry::fit(800, 600, 0, 0, 0, 1.0).rect, ShowRect{});
    EXPECT_EQ(ViewGeometry::fit(0, 600, 1920, 1080, 0, 1.0).rect, ShowRect{});
}

TEST(FitEdge, TurnedRectangleKeepsTheCentre)
{
    // The unturned rectangle handed to the library must share the centre of
    // the turned extent, or the picture drifts on every turn.
    const ShowRect r = ViewGeometry::fit(801, 599, 1280, 720, -90, 1.0).rect;
    const int turned_w = int(720.0 * 599 / 1280);
    const int turned_x = (801 - turned_w) / 2;
    EXPECT_NEAR(r.x + r.w / 2.0, turned_x + turned_w / 2.0, 1.0);
    EXPECT_NEAR(r.y + r.h / 2.0, 599 / 2.0, 1.0);
}

TEST(ActualSize, TableAtDevicePixelRatios)
{
    struct Case { int W, H, iw, ih; double dpr; ShowRect expect; } cases[] = {
        {800, 600, 1920, 1080, 1.0, {-560, -240, 1920, 1080}},
        {800, 600, 1920, 1080, 1.5, {-840, -360, 2880, 1620}},
        {1920, 1080, 640, 480, 1.0, {640, 300, 640, 480}},
        // Odd differences halve toward zero before scaling.
        {801, 601, 640, 480, 1.5, {120, 90, 960, 720}},
    };
    for (const Case &c : cases) {
        const ShowRect r = ViewGeometry::actual_size(c.W, c.H, c.iw, c.ih, c.dpr);
        EXPECT_EQ(r, c.expect) << c.W << "x" << c.H << " dpr " << c.dpr;
        EXPECT_NEAR(double(r.w) / c.iw, c.dpr, 1e-9);
    }
}

TEST(SliderZoom, GrowsAndShrinksAboutTheCentre)
{
    const ShowRect fitted{0, 75, 800, 450};
    const ShowRect big = ViewGeometry::slider_zoom(fitted, 1920, 1080, 1.5);
    EXPECT_EQ(big, (ShowRect{-1040, -510, 2880, 1620}));
    EXPECT_EQ(big.x + big.w / 2, fitted.x + fitted.w / 2);
    EXPECT_EQ(big.y + big.h / 2, fitted.y + fitted.h / 2);

    const ShowRect small = ViewGeometry::slider_zoom(fitted, 1920, 1080, 0.1);
    EXPECT_EQ(small, (ShowRect{304, 246, 192, 108}));

    // Zoom ignores the device pixel ratio: 100 % is the picture's own size.
    EXPECT_EQ(ViewGeometry::slider_zoom(fitted, 1920, 1080, 1.0).w, 1920);
    EXPECT_EQ(ViewGeometry::slider_zoom(fitted, 1920, 1080, 0.0), (ShowRect{400, 300, 0, 0}));
}

TEST(Pinch, RatiosFromFingerDistance)
{
    EXPECT_DOUBLE_EQ(ViewGeometry::pinch_ratio(3.0), 1.4);
    EXPECT_DOUBLE_EQ(ViewGeometry::pinch_ratio(0.5), 0.75);
    EXPECT_DOUBLE_EQ(ViewGeometry::pinch_ratio(1.0), 1.0);
    EXPECT_DOUBLE_EQ(ViewGeometry::pinch_ratio(0.0), 0.5);
    EXPECT_DOUBLE_EQ(ViewGeometry::pinch_ratio(6.0), 2.0);
}

} // namespace
