/*
 * Maps the two known language names to font families, and the two-argument form keeps the caller's
 * current family whenever that mapping comes back empty.
 */
#include "ui_rules/LanguageFont.h"

QString LanguageFont::familyFor(const QString &language)
{
    if (language == QLatin1String("Chinese"))
        return QStringLiteral("黑体");
    if (language == QLatin1String("English"))
        return QStringLiteral("Arial");
    return QString();
}

QString LanguageFont::familyFor(const QString &language, const QString &current)
{
    const QString family = familyFor(language);
    return family.isEmpty() ? current : family;
}
