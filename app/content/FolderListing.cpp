/*
 * Lists the picture and media files of one folder by extension and tells video files apart by
 * suffix. files() builds full paths from a single QDir listing, so callers get one fixed snapshot
 * of the folder.
 */
#include "FolderListing.h"

#include <QDir>
#include <QFileInfo>

QStringList FolderListing::nameFilters()
{
    return {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.bmp"),
            QStringLiteral("*.mp3"), QStringLiteral("*.mp4"), QStringLiteral("*.tif")};
}

QStringList FolderListing::files(const QString &folder)
{
    QDir dir(folder);
    // Name filters match regardless of case unless QDir::CaseSensitive is given, so "A.PNG" is
    // listed too. Hidden files are left out. A missing or empty folder gives an empty list.
    const QStringList names = dir.entryList(nameFilters(), QDir::Files, QDir::Name | QDir::IgnoreCase);
    QStringList out;
    out.reserve(names.size());
    for (const QString &n : names)
        out << dir.filePath(n);
    return out;
}

bool FolderListing::isVideo(const QString &path)
{
    // Only "mp4" counts, in any case; an "mp3" is listed but is not treated as a video.
    return QFileInfo(path).suffix().compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0;
}
