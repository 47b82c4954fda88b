/*
 * save resolves the picture folder and a unique file name from the settings, then hands the image
 * to write, which streams it through a QSaveFile so the target file only appears on commit.
 */
#include "LibraryPictureWriter.h"

#include "AppPaths.h"
#include "LibraryFileName.h"
#include "LogCategories.h"
#include "SaveSettings.h"

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

QString LibraryPictureWriter::save(const QImage& image, const SettingsValues& settings)
{
    if (image.isNull())
        return QString();
    const QString folder =
        AppPaths::libraryFolder(settings.openfilepath, settings.language, AppPaths::LibraryRole::Image);
    if (folder.isEmpty())
        return QString();
    const QString path = make_unique_library_path(folder + QLatin1Char('/'), settings.namingmode,
                                                  settings.namingsuffix, settings.pictureformat);
    return write(image, path, settings.pictureformat) ? path : QString();
}

bool LibraryPictureWriter::write(const QImage& image, const QString& path, const QString& format)
{
    if (image.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The format string is also the writer's format key; a format without a writer makes write()
    // fail.
    QImageWriter writer(&file, format.toLatin1());
    if (!writer.write(image)) {
        qCWarning(lcShell) << "cannot write" << path << writer.errorString();
        // cancelWriting discards the temporary file, so a partly written image never creates or
        // replaces the target.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
