#include "shell/ZoomSliderModel.h"

#include <gtest/gtest.h>

namespace {
// Drives the model the way the window does: a returned target becomes the
// slider's value, and a real change is reported back.
struct Slider
{
    ZoomSliderModel model;
    int value = 0;
    int sentToPane = -1;

    void set(int v)
    {
        v = ZoomSliderModel::clamp(v);
        if (v == value)
            return; // the slider emits nothing
        value = v;
        if (model.onValueChanged(v))
            sentToPane = v;
    }
    void report(double ratio, int type)
    {
        const int target = model.onPaneReport(ratio, type);
        if (target >= 0)
            set(target);
    }
};
} // namespace

TEST(ZoomSlider, WheelAndButtonsStayInRange)
{
    const struct
    {
        int start;
        int wheel;
        int button;
        int expected;
    } cases[] = {
        {498, 120, 0, 500}, {3, -120, 0, 0}, {100, 120, 0, 105}, {100, -15, 0, 95},
        {495, 0, +1, 500},  {5, 0, -1, 0},    {200, 0, +1, 210},  {200, 0, -1, 190},
    };
    for (const auto& c : cases) {
        Slider s;
        s.set(c.start);
        const int target = c.button ? s.model.afterButton(c.button) : s.model.afterWheel(c.wheel);
        EXPECT_EQ(target, c.expected) << c.start << " " << c.wheel << " " << c.button;
    }
}

TEST(ZoomSlider, PaneRatioMovesSliderWithoutEchoingBack)
{
    Slider s;
    s.report(1.234, 0);
    EXPECT_EQ(s.value, 123);
    EXPECT_EQ(s.sentToPane, -1);
    s.set(130); // the user's next move goes to the pane
    EXPECT_EQ(s.sentToPane, 130);
}

TEST(ZoomSlider, RepeatedRatioDoesNotSwallowTheUsersNextMove)
{
    Slider s;
    s.report(1.0, 0);
    s.report(1.0, 0); // same position: the slider emits nothing
    s.set(105);
    EXPECT_EQ(s.sentToPane, 105);
}

TEST(ZoomSlider, RatioAboveRangeStopsAtMaximumWithoutEcho)
{
    Slider s;
    s.set(500);
    s.sentToPane = -1;
    s.report(9.0, 0);
    EXPECT_EQ(s.value, 500);
    s.set(490);
    EXPECT_EQ(s.sentToPane, 490);
}

TEST(ZoomSlider, PinchScalesFromItsBaseAndIsCappedAt500)
{
    Slider s;
    s.set(100);
    s.report(1.5, 1); // first report only records the base
    EXPECT_EQ(s.value, 100);
    EXPECT_TRUE(s.model.pinching());
    s.report(1.5, 1);
    EXPECT_EQ(s.value, 150);
    EXPECT_EQ(s.sentToPane, 150); // pinch positions do go to the pane
    s.report(7.0, 1);
    EXPECT_EQ(s.value, 500);
    s.report(2.0, 2);
    EXPECT_EQ(s.value, 200);
    EXPECT_FALSE(s.model.pinching());
    EXPECT_EQ(s.model.pinchBase(), 200);
    s.report(9.0, 2);
    EXPECT_EQ(s.value, 500);
}

TEST(ZoomSlider, OtherReportTypesAreIgnored)
{
    Slider s;
    s.set(50);
    s.report(3.0, 3);
    s.report(3.0, -1);
    EXPECT_EQ(s.value, 50);
    EXPECT_FALSE(s.model.pinching());
}

// The scan window's slider: a pinch from 150 to three times stops at 300,
// plain reports and the buttons still reach 500.
TEST(ZoomSlider, ScanWindowPinchIsCappedAt300)
{
    Slider s;
    s.model = ZoomSliderModel(300);
    s.set(150);
    s.report(1.0, 1);
    s.report(3.0, 1);
    EXPECT_EQ(s.value, 300);
    s.report(3.0, 2);
    EXPECT_EQ(s.value, 300);
    EXPECT_EQ(s.model.pinchBase(), 300);
    s.report(4.5, 0);
    EXPECT_EQ(s.value, 450);
    EXPECT_EQ(s.sentToPane, 300) << "the echo of a pane's report is not sent back";
    s.set(s.model.afterButton(+1));
    EXPECT_EQ(s.sentToPane, 460) << "the teacher's next move after an echo is sent";
}
