#include "RecordTarget.h"

#include "LibraryFileName.h"

QString RecordTarget::videoFolder(const QString &openfilepath, const QString &language)
{
    if (language == QLatin1String("Chinese"))
        return openfilepath + QStringLiteral("/资料库/视频/");
    if (language == QLatin1String("English") || language == QLatin1String("Korean"))
        return openfilepath + QStringLiteral("/Library/Video/");
    return QString();
}

QString RecordTarget::tempFolder(const QString &openfilepath)
{
    return openfilepath + QStringLiteral("/Library/Video/temp");
}

QString RecordTarget::filePath(const QString &folder, const QString &namingmode, const QString &namingsuffix,
                               const QString &videoformat)
{
    // The unique form of the rule: a time-stamp clash gets a suffix instead of
    // truncating an earlier recording.
    return make_unique_library_path(folder, namingmode, namingsuffix, videoformat);
}
