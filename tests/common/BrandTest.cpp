#include "Brand.h"

#include <gtest/gtest.h>

#include <string>

TEST(Brand, ItemsOfTheBuildBrand)
{
    using std::string;
    EXPECT_EQ(string(Brand::settingsFolderWord()), "Varnel"); // shared with the recorder in both brands
    // The branch follows the brand compiled in, so one test run checks only one of the two value
    // sets; the other brand needs its own build to be checked.
    if (Brand::isDulmar()) {
        EXPECT_EQ(string(Brand::semaphoreKey()), "dulmar1");
        EXPECT_EQ(string(Brand::sharedMemoryKey()), "dulmar11");
        EXPECT_EQ(string(Brand::windowIcon()), ":/image/icon/Dulmar_tio_logo_8.png");
        EXPECT_EQ(string(Brand::productTitle()), "Dulmar智慧课堂互动教学系统(二合一版)");
        EXPECT_EQ(Brand::logoDesignWidth(), 40);
        EXPECT_EQ(Brand::logoDesignHeight(), 30);
        EXPECT_EQ(string(Brand::titleBarStyle()), "#widgettop{border-image: url(:/image/filemgr/titlebg.png);}");
        EXPECT_EQ(string(Brand::aboutVersionText()), "v4.0.2.2 20211117");
    } else {
        EXPECT_EQ(string(Brand::semaphoreKey()), "znhwwm3");
        EXPECT_EQ(string(Brand::sharedMemoryKey()), "iexzto37");
        EXPECT_EQ(string(Brand::windowIcon()), ":/image/client/Pellix_Wireless_icon.png");
        EXPECT_EQ(string(Brand::productTitle()), "Varnel智慧课堂互动教学系统(二合一版)");
        EXPECT_EQ(Brand::logoDesignWidth(), 45);
        EXPECT_EQ(Brand::logoDesignHeight(), 40);
        EXPECT_EQ(string(Brand::titleBarStyle()), "#widgettop{border-image: url(:/image/varnel_image/titlebg.png);}");
        EXPECT_EQ(string(Brand::aboutVersionText()), "V4.1 20220408");
    }
}
