/*
 * Checks ScreenScale, which scales sizes designed for a 1920-pixel-wide screen by
 * screenWidth/1920. Pixel sizes are truncated, while style-sheet numbers keep the exact double,
 * written as the shortest decimal that reads back to it. A width of 0 falls back to a factor of 1.
 */
#include "ui_rules/ScreenScale.h"

#include <gtest/gtest.h>

struct ScaleCase
{
    int screenWidth;
    int button;      // 75 design
    int toolbarFont; // 14 design
    int titleBar;    // 40 design
};

class ScreenScaleSizes : public ::testing::TestWithParam<ScaleCase>
{};

TEST_P(ScreenScaleSizes, TruncatesScaledDesignSizes)
{
    const ScaleCase c = GetParam();
    const ScreenScale s(c.screenWidth);
    EXPECT_DOUBLE_EQ(s.factor(), c.screenWidth / 1920.0);
    EXPECT_EQ(s.size(75, 75), QSize(c.button, c.button));
    EXPECT_EQ(s.px(14), c.toolbarFont);
    EXPECT_EQ(s.px(40), c.titleBar);
}

// Each expected value is design*width/1920 truncated. For example, at 1366 the factor is 0.7115,
// so 75 gives 53.36 and becomes 53, and 14 gives 9.96 and becomes 9, not 10.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenScaleSizes,
                         ::testing::Values(ScaleCase{1920, 75, 14, 40}, ScaleCase{1366, 53, 9, 28},
                                           ScaleCase{1280, 50, 9, 26}, ScaleCase{1024, 40, 7, 21},
                                           ScaleCase{2560, 100, 18, 53}, ScaleCase{3840, 150, 28, 80}));

TEST(ScreenScale, UnknownWidthFallsBackToDesignSize)
{
    EXPECT_DOUBLE_EQ(ScreenScale(0).factor(), 1.0);
}

// Each text must parse back to exactly the same double. Large and tiny values such as 1e7 and
// 0.00001 are written out in full digits.
TEST(ScreenScale, ShortestDecimalsReadBackExactlyAndNeverUseExponents)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {5.0, "5"},
        {0.5, "0.5"},
        {12.80625, "12.80625"},
        {5 * 1366 / 1920.0, "3.5572916666666665"},
        {100.0 / 3, "33.333333333333336"},
        {1e7, "10000000"},
        {0.00001, "0.00001"},
        {0.0, "0"},
    };
    for (const auto& c : cases) {
        const QString text = ScreenScale::shortestDecimal(c.value);
        EXPECT_EQ(text.toStdString(), c.text) << c.value;
        EXPECT_EQ(text.toDouble(), c.value);
    }
}

TEST(ScreenScale, StyleSheetNumbersAreNotTruncated)
{
    const ScreenScale s(1366);
    EXPECT_EQ(s.css(18).toStdString(), "12.806249999999999"); // 18 * (1366 / 1920.0)
    EXPECT_EQ(s.px(18), 12);
    EXPECT_EQ(ScreenScale(1920).css(30).toStdString(), "30");
}
