/*
 * Checks the table of multi-pane layouts. It covers which slots each layout count shows, how large
 * one slot can grow on a page, which panes a snapshot visits, which slots an enlarged pane hides,
 * and the style of the active frame. Slots are numbered 1 to 4 along the top row and 5 to 8 along
 * the bottom, as layout 4 showing 1, 2, 5 and 6 bears out.
 */
#include "shell/LayoutTable.h"

#include <gtest/gtest.h>

TEST(LayoutTable, SlotsShownAndLargestSizePerLayout)
{
    const QSize page(1200, 800);
    const struct
    {
        int layout;
        QVector<int> slots;
        QSize maximum;
    } cases[] = {
        {1, {1}, {1200, 800}},
        {2, {1, 2}, {600, 800}},
        {4, {1, 2, 5, 6}, {600, 400}},
        {6, {1, 2, 3, 5, 6, 7}, {400, 400}},
        {8, {1, 2, 3, 4, 5, 6, 7, 8}, {300, 400}},
    };
    // The largest slot is the page split into the layout's columns and rows. Layout 6 on 1200 by
    // 800 is three columns and two rows, so each slot is 400 by 400.
    for (const auto& c : cases) {
        EXPECT_TRUE(LayoutTable::isLayout(c.layout));
        EXPECT_EQ(LayoutTable::slotsShown(c.layout), c.slots) << c.layout;
        EXPECT_EQ(LayoutTable::maximumSlotSize(c.layout, page), c.maximum) << c.layout;
    }
    for (int bad : {-1, 3, 5, 7, 9})
        EXPECT_FALSE(LayoutTable::isLayout(bad)) << bad;
    // Layout 0 is not a slot layout: it shows no slots, and its snapshot visits only pane 0.
    EXPECT_TRUE(LayoutTable::slotsShown(0).isEmpty());
}

TEST(LayoutTable, SnapshotAsksShownPanesInDisplayOrder)
{
    EXPECT_EQ(LayoutTable::snapshotPanes(0), QVector<int>{0});
    EXPECT_EQ(LayoutTable::snapshotPanes(4), (QVector<int>{1, 2, 5, 6}));
    EXPECT_EQ(LayoutTable::snapshotPanes(6), (QVector<int>{1, 2, 3, 5, 6, 7}));
}

TEST(LayoutTable, EnlargedSlotHidesTheOthersOfItsLayoutOnly)
{
    // Only the other slots of the same layout are hidden; a one-slot layout hides nothing.
    EXPECT_TRUE(LayoutTable::slotsHiddenWhenMaximised(0, 0).isEmpty());
    EXPECT_TRUE(LayoutTable::slotsHiddenWhenMaximised(1, 1).isEmpty());
    EXPECT_EQ(LayoutTable::slotsHiddenWhenMaximised(2, 2), QVector<int>{1});
    EXPECT_EQ(LayoutTable::slotsHiddenWhenMaximised(4, 5), (QVector<int>{1, 2, 6}));
    EXPECT_EQ(LayoutTable::slotsHiddenWhenMaximised(8, 1), (QVector<int>{2, 3, 4, 5, 6, 7, 8}));
}

TEST(LayoutTable, ActiveFrameNamesTheSlot)
{
    const QString gap(60, QLatin1Char(' '));
    // The style selects the slot by its widget_ object name and joins three declarations with runs
    // of 60 spaces.
    EXPECT_EQ(LayoutTable::activeFrameStyle(1), QStringLiteral("#widget_1{border-style:outset;") + gap
                                                    + QStringLiteral("border-width:2px;") + gap
                                                    + QStringLiteral("border-color:rgb(255, 0, 0);}"));
    EXPECT_TRUE(LayoutTable::activeFrameStyle(7).startsWith(QStringLiteral("#widget_7{")));
}
