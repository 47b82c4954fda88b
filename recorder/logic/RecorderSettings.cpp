/*
 * Reads the settings through SaveSettings, then clamps the monitor number, and maps a language
 * name to its pair of translation files.
 */
#include "RecorderSettings.h"

SettingsValues RecorderSettings::read(const QString &path)
{
    SettingsValues values;
    SaveSettings::read(path, values);
    values.currentscreennum = SaveSettings::clampRecorderScreen(values.currentscreennum);
    return values;
}

QStringList RecorderSettings::translationFiles(const QString &language)
{
    if (language == QLatin1String("English"))
        return {QStringLiteral("/en_CN.qm"), QStringLiteral("/en_CN.qm")};
    if (language == QLatin1String("Chinese"))
        return {QStringLiteral("/zh_CN.qm"), QStringLiteral("/qt_zh_CN.qm")};
    if (language == QLatin1String("Korean"))
        return {QStringLiteral("/ko_CN.qm"), QStringLiteral("/ko_CN.qm")};
    return {QString(), QString()};
}
