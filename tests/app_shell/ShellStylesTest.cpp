/*
 * Checks the style sheet strings the shell builds for its combo box, zoom slider and toolbar
 * buttons. Lengths are scaled by ScreenScale from the screen width and printed as shortest
 * decimals, never as percentages. Colours and pressed images depend on the Brand check, so each
 * brand-dependent test asserts the branch the build takes.
 */
#include "Brand.h"
#include "shell/ShellStyles.h"

#include <gtest/gtest.h>

TEST(ShellStyles, ResolutionListNumbersAreScaledShortestDecimals)
{
    // The factor at 1366 is 1366/1920, or 0.71145833…. So 100 px becomes 71.14583333333333, 20 px
    // becomes 14.229166666666666, 5 em becomes 3.5572916666666665, and a 25 px item height becomes
    // 17.786458333333332. At 1920 the factor is 1 and the values stay whole.
    const QString at1366 = ShellStyles::comboBoxStyle(ScreenScale(1366));
    EXPECT_TRUE(at1366.contains("min-width:71.14583333333333px;")) << at1366.toStdString();
    EXPECT_TRUE(at1366.contains("width:14.229166666666666px;"));
    EXPECT_TRUE(at1366.contains("min-width:3.5572916666666665em;"));
    EXPECT_TRUE(at1366.contains("item{height:17.786458333333332px;"));
    const QString at1920 = ShellStyles::comboBoxStyle(ScreenScale(1920));
    EXPECT_TRUE(at1920.contains("min-width:100px;"));
    EXPECT_TRUE(at1920.contains("item{height:25px;"));
    EXPECT_FALSE(at1920.contains("%"));
}

TEST(ShellStyles, SliderHandleOverhangsTheGrooveByScaledMargins)
{
    // At 960 the factor is 0.5, so every length is half its full-size value, and the handle
    // overhangs the groove through negative margins.
    const QString at960 = ShellStyles::zoomSliderStyle(ScreenScale(960));
    EXPECT_TRUE(at960.contains("height:2.5px;")) << at960.toStdString();
    EXPECT_TRUE(at960.contains("width:9px;height:15px;margin:-5px -2px -5px -2px;"));
    EXPECT_FALSE(at960.contains("%"));
}

TEST(ShellStyles, BrandAccentColours)
{
    const QString slider = ShellStyles::zoomSliderStyle(ScreenScale(1920));
    const QString list = ShellStyles::comboBoxStyle(ScreenScale(1920));
    if (Brand::isDulmar()) {
        EXPECT_TRUE(slider.contains("#00aa00"));
        EXPECT_TRUE(list.contains("background-color:lightgreen"));
    } else {
        EXPECT_TRUE(slider.contains("#008cd2"));
        EXPECT_TRUE(list.contains("hover{background-color:rgb(3, 137, 255)"));
        EXPECT_TRUE(list.contains("selected{background-color:rgb(3, 130, 250)"));
    }
}

TEST(ShellStyles, FreezeButtonLookFollowsStateAndBrand)
{
    const QString frozen = ShellStyles::lockButtonStyle(true);
    const QString released = ShellStyles::lockButtonStyle(false);
    // The frozen and released looks differ. In the branch checked in full, each state's pressed
    // image is the other state's normal image.
    EXPECT_NE(frozen, released);
    if (Brand::isDulmar()) {
        EXPECT_TRUE(frozen.startsWith("QPushButton{border-image: url(:/image/client/status_lockbtn_down.png)"));
        EXPECT_TRUE(released.startsWith("QPushButton{border-image: url(:/image/client/status_unlockbtn.png)"));
    } else {
        EXPECT_EQ(frozen, "QPushButton{border-image: url(:/image/varnel_image/snowflake_down.png);text-align:bottom;}"
                          "QPushButton:hover{border-image: url(:/image/varnel_image/snowflake_down.png);}"
                          "QPushButton:pressed{border-image: url(:/image/client/snowflake.png);}");
        EXPECT_EQ(released, "QPushButton{border-image: url(:/image/client/snowflake.png);text-align:bottom;}"
                            "QPushButton:hover{border-image: url(:/image/client/snowflake_over.png);}"
                            "QPushButton:pressed{border-image: url(:/image/varnel_image/snowflake_down.png);}");
    }
}

TEST(ShellStyles, ToolbarPressedImageComesFromTheBrandFolder)
{
    // Normal and hover images come from the client folder for either brand; only the folder of the
    // pressed image depends on the brand.
    const QString style = ShellStyles::toolbarButtonStyle("status_realitybtn");
    EXPECT_TRUE(style.contains("url(:/image/client/status_realitybtn.png);text-align:bottom;"));
    EXPECT_TRUE(style.contains("hover{border-image: url(:/image/client/status_realitybtn_over.png);}"));
    EXPECT_TRUE(style.contains(QStringLiteral("pressed{border-image: url(%1status_realitybtn_down.png);}")
                                   .arg(Brand::isDulmar() ? ":/image/client/" : ":/image/varnel_image/")));
}
