/*
 * Checks that the six logging categories have distinct names. A filter rule naming one category
 * must turn off debug output for that one alone, and a pz.* wildcard rule must turn off all six.
 */
#include "LogCategories.h"

#include <QLoggingCategory>
#include <QSet>

#include <gtest/gtest.h>

// Each component is silenced on its own by the rules users write.
TEST(LogCategories, RulesSilenceOneComponentAndLeaveTheOthers)
{
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        GTEST_SKIP() << "rules from the environment take precedence over the ones set here";
    const QLoggingCategory* all[] = {&lcShell(), &lcAnnotation(), &lcContent(), &lcSettings(), &lcRecorder(), &lcCommon()};
    QSet<QString> names;
    for (const QLoggingCategory* c : all)
        names.insert(QString::fromLatin1(c->categoryName()));
    // An equal count proves the names are distinct, so silencing one by name cannot also hit
    // another.
    EXPECT_EQ(names.size(), int(std::size(all)));
    for (const QLoggingCategory* silenced : all) {
        // Each call replaces the previous rules, so only one category is silenced per pass.
        QLoggingCategory::setFilterRules(QStringLiteral("%1.debug=false").arg(QLatin1String(silenced->categoryName())));
        for (const QLoggingCategory* c : all)
            EXPECT_EQ(c->isDebugEnabled(), c != silenced) << c->categoryName();
    }
    QLoggingCategory::setFilterRules(QStringLiteral("pz.*.debug=false"));
    for (const QLoggingCategory* c : all)
        EXPECT_FALSE(c->isDebugEnabled()) << c->categoryName();
    // Clears the rules so later tests in the same process do not inherit the wildcard.
    QLoggingCategory::setFilterRules(QString());
}
