/*
 * Checks the font family chosen for each language. Only the exact names "Chinese" and "English"
 * map to a family. Any other name gives an empty family, or the current family when one is passed
 * in.
 */
#include "ui_rules/LanguageFont.h"

#include <gtest/gtest.h>

TEST(LanguageFont, ChineseAndEnglishHaveTheirFamiliesOthersKeepTheCurrentOne)
{
    const struct {
        const char *language;
        QString family;
    } cases[] = {
        {"Chinese", QStringLiteral("黑体")}, {"English", QStringLiteral("Arial")},
        {"Korean", QString()},               {"", QString()},
        {"chinese", QString()},
    };
    for (const auto &c : cases) {
        const QString language = QString::fromLatin1(c.language);
        EXPECT_EQ(LanguageFont::familyFor(language), c.family) << c.language;
        EXPECT_EQ(LanguageFont::familyFor(language, QStringLiteral("Kept")),
                  c.family.isEmpty() ? QStringLiteral("Kept") : c.family)
            << c.language;
    }
}
