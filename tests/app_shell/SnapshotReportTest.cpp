/*
 * Checks that SnapshotReport numbers each added line by its place in the report, starting at one.
 * It also checks that the markers "null" and "errno" become fixed message lines instead of paths,
 * and that the report title is fixed.
 */
#include "shell/LayoutTable.h"
#include "shell/SnapshotReport.h"

#include <gtest/gtest.h>

// One line per pane asked, numbered by place (not by pane number).
TEST(SnapshotReport, EveryLayoutNumbersItsPanesFromOne)
{
    for (int layout : {0, 1, 2, 4, 6, 8}) {
        SnapshotReport report;
        QString expected;
        int place = 0;
        // The pane number goes only into the path. The NO. counter is the separate place, so a
        // layout's pane numbers never become the NO. value.
        for (int pane : LayoutTable::snapshotPanes(layout)) {
            const QString path = QStringLiteral("/lib/Image/pane%1.jpg").arg(pane);
            report.add(path);
            expected += QStringLiteral("NO.%1 %2\n").arg(++place).arg(path);
        }
        EXPECT_EQ(report.text(), expected) << layout;
    }
}

TEST(SnapshotReport, FailedAndIdlePanesGetTheirOwnLines)
{
    SnapshotReport report;
    report.add(QStringLiteral("null"));
    report.add(QStringLiteral("errno"));
    report.add(QStringLiteral("/a/b.png"));
    report.add(QStringLiteral("null"));
    EXPECT_EQ(report.text(), QStringLiteral("NO.1 未进入摄像头模式!!\nNO.2 保存失败!!\nNO.3 /a/b.png\nNO.4 未进入摄像头模式!!\n"));
    EXPECT_EQ(SnapshotReport::title(), QStringLiteral("保存结果"));
}
