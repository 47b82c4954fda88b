/*
 * Checks the helpers behind a resolution list: parsing "WxH" text into a size, formatting it back,
 * deciding whether a shown list must be rebuilt, and finding an entry by width and height.
 */
#include "ui_rules/ResolutionList.h"

#include <gtest/gtest.h>

TEST(ResolutionList, ParsesWidthBeforeFirstXAndHeightAfterLastX)
{
    const struct
    {
        const char* text;
        QSize size;
    } cases[] = {
        {"1920x1080", {1920, 1080}}, {"640x480", {640, 480}}, {"10x20x30", {10, 30}}, {"800", {800, 0}},
    };
    // Text without an x gives height 0. With several x the middle part is ignored, so 10x20x30
    // gives 10 by 30.
    for (const auto& c : cases)
        EXPECT_EQ(ResolutionList::parse(QString::fromLatin1(c.text)), c.size) << c.text;
    EXPECT_EQ(ResolutionList::format(1280, 720), QStringLiteral("1280x720"));
}

TEST(ResolutionList, RebuildOnlyWhenLengthOrAnItemDiffers)
{
    const QStringList shown{"1920x1080", "1280x720", "640x480"};
    EXPECT_FALSE(ResolutionList::differs(shown, shown));
    EXPECT_TRUE(ResolutionList::differs(shown, {"1920x1080", "1280x720"}));
    EXPECT_TRUE(ResolutionList::differs(shown, {"1920x1080", "1280x720", "640x480", "320x240"}));
    // The same items in another order still count as different, so the lists are compared position
    // by position.
    EXPECT_TRUE(ResolutionList::differs(shown, {"1920x1080", "640x480", "1280x720"}));
    EXPECT_TRUE(ResolutionList::differs({}, shown));
}

TEST(ResolutionList, SelectsFirstExactMatch)
{
    const QStringList items{"1920x1080", "1280x720", "1280x720", "640x480"};
    EXPECT_EQ(ResolutionList::indexOf(items, 1280, 720), 1);
    EXPECT_EQ(ResolutionList::indexOf(items, 640, 480), 3);
    EXPECT_EQ(ResolutionList::indexOf(items, 128, 720), -1);
}
