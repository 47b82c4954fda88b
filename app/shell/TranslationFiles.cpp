/*
 * Maps a language name to catalogue paths in `folder`. English uses en_CN.qm for both translators.
 * Chinese uses zh_CN.qm for the program and qt_zh_CN.qm for Qt.
 */
#include "TranslationFiles.h"

QString TranslationFiles::programFile(const QString& folder, const QString& language)
{
    if (language == QLatin1String("English"))
        return folder + QStringLiteral("/en_CN.qm");
    if (language == QLatin1String("Chinese"))
        return folder + QStringLiteral("/zh_CN.qm");
    // An empty path for any other language, so a caller can skip loading.
    return QString();
}

// The English catalogue also carries the English texts of the Qt dialogs.
QString TranslationFiles::qtFile(const QString& folder, const QString& language)
{
    if (language == QLatin1String("English"))
        return folder + QStringLiteral("/en_CN.qm");
    if (language == QLatin1String("Chinese"))
        return folder + QStringLiteral("/qt_zh_CN.qm");
    return QString();
}
