/*
 * Checks that the about dialog's version and brand labels keep their brand-specific texts through
 * repeated language changes, and that both of its buttons hide it.
 */
#include "settings/teamInfo.h"
#include "Brand.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

TEST(TeamInfo, BrandTextsSurviveLanguageChanges)
{
    teamInfo dlg;
    // The expected version string depends on which brand the build is for.
    const QString version = Brand::isDulmar() ? "v4.0.2.2 20211117" : "V4.1 20220408";
    auto label = [&](const char *n) { return dlg.findChild<QLabel *>(n)->text(); };
    for (const char *lang : {"Chinese", "English", "Chinese"}) {
        dlg.trchange(lang);
        EXPECT_EQ(label("label_virs_num"), version) << lang;
        EXPECT_TRUE(label("label_virs").contains(Brand::isDulmar() ? "Dulmar" : "Varnel")) << lang;
        EXPECT_FALSE(label("label_cr").isEmpty()) << lang;
        // No translator is installed, so the title stays the source text whatever language is
        // passed.
        EXPECT_EQ(label("label_title"), QString::fromUtf8("关于我们")) << "no catalogue loaded here";
    }
}

TEST(TeamInfo, OkAndCloseButtonsClose)
{
    teamInfo dlg;
    for (const char *btn : {"confirmbtn", "closebtn"}) {
        dlg.show();
        dlg.findChild<QPushButton *>(btn)->click();
        EXPECT_FALSE(dlg.isVisible()) << btn;
    }
}
