/*
 * Checks which .qm catalogue paths are built under a directory for each language. English uses one
 * file for both the program and the Qt catalogue, while Chinese has two separate files. Any other
 * name, including lower case or empty, gives an empty path.
 */
#include "shell/TranslationFiles.h"

#include <gtest/gtest.h>

TEST(TranslationFiles, CataloguesChosenPerLanguage)
{
    const QString dir = QStringLiteral("/opt/pz");
    EXPECT_EQ(TranslationFiles::programFile(dir, "English"), QStringLiteral("/opt/pz/en_CN.qm"));
    EXPECT_EQ(TranslationFiles::qtFile(dir, "English"), QStringLiteral("/opt/pz/en_CN.qm"));
    EXPECT_EQ(TranslationFiles::programFile(dir, "Chinese"), QStringLiteral("/opt/pz/zh_CN.qm"));
    EXPECT_EQ(TranslationFiles::qtFile(dir, "Chinese"), QStringLiteral("/opt/pz/qt_zh_CN.qm"));
    for (const char* other : {"Korean", "chinese", ""}) {
        EXPECT_TRUE(TranslationFiles::programFile(dir, other).isEmpty()) << other;
        EXPECT_TRUE(TranslationFiles::qtFile(dir, other).isEmpty()) << other;
    }
}
