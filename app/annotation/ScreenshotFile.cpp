/*
 * Saves a QImage through QSaveFile, so a file appears at its final path only after a full write
 * and commit; the folder and picture checks come first, so those failures create nothing.
 */
#include "ScreenshotFile.h"

#include "AppPaths.h"
#include "LibraryFileName.h"

#include "LogCategories.h"

#include <QDebug>
#include <QImageWriter>
#include <QSaveFile>

ScreenshotFile::Result ScreenshotFile::save(const QImage &picture, const QString &format, const QString &namingmode,
                                            const QString &namingsuffix, const QString &openfilepath,
                                            const QString &language)
{
    Result r;
    const QString folder = AppPaths::libraryFolder(openfilepath, language, AppPaths::LibraryRole::Image);
    if (folder.isEmpty()) {
        r.outcome = kNoPictureFolder;
        return r;
    }
    if (picture.isNull()) {
        r.outcome = kEmptyPicture;
        return r;
    }
    const QString path = make_unique_library_path(folder + QLatin1Char('/'), namingmode, namingsuffix, format);
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        // format.toLatin1() picks the image format; one the writer cannot handle makes write()
        // fail with a logged reason.
        QImageWriter writer(&file, format.toLatin1());
        ok = writer.write(picture);
        if (!ok)
            qCDebug(lcAnnotation) << writer.errorString();
    }
    // cancelWriting discards the partly written temporary file whenever opening or writing failed.
    ok = ok ? file.commit() : (file.cancelWriting(), false);
    r.outcome = ok ? kSaved : kWriteFailed;
    if (ok)
        r.path = path;
    return r;
}
