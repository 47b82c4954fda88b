/*
 * Saves pictures into Library folders through QSaveFile and QImageWriter. write returns the full
 * path, or the kFailed string "errno" on any failure, not an empty string. write_bytes is a plain
 * overwrite with no temporary file.
 */
#include "panes/SnapshotWriter.h"

#include "AppPaths.h"
#include "LibraryFileName.h"
#include "panes/PanesLog.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

const char *const SnapshotWriter::kNoCamera = "null";
const char *const SnapshotWriter::kFailed = "errno";

QString SnapshotWriter::picture_folder(const QString &library_root, const QString &language)
{
    const QString folder = AppPaths::libraryFolder(library_root, language, AppPaths::LibraryRole::Image);
    // A non-empty folder gains a trailing '/'. An empty one stays empty, so callers can still test
    // for it.
    return folder.isEmpty() ? folder : folder + QLatin1Char('/');
}

QString SnapshotWriter::write(const QImage &image, const QString &folder, const QString &naming_mode,
                              const QString &prefix, const QString &format, QString *error)
{
    QString why;
    QString path;
    if (image.isNull())
        why = QStringLiteral("no picture");
    else if (folder.isEmpty() || !QFileInfo(folder).isDir())
        why = QStringLiteral("no folder %1").arg(folder);
    if (why.isEmpty()) {
        // format serves both as the file extension in the generated name and as the writer's
        // format.
        path = make_unique_library_path(folder, naming_mode, prefix, format);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            why = file.errorString();
        } else {
            // The format name goes to QImageWriter as Latin-1, so it must be a plain format name
            // such as "jpg".
            QImageWriter writer(&file, format.toLatin1());
            if (!writer.write(image)) {
                why = writer.errorString();
                // cancelWriting discards the temporary file, so a failed encode never reaches the
                // final name.
                file.cancelWriting();
            } else if (!file.commit()) {
                why = file.errorString();
            }
        }
    }
    if (!why.isEmpty()) {
        qCDebug(lcPanes) << "写入jpeg文件失败!" << why;
        if (error)
            *error = why;
        // Callers must compare against kFailed, because failure returns "errno" rather than an
        // empty path.
        return QString::fromLatin1(kFailed);
    }
    qCDebug(lcPanes) << "写入jpeg文件成功!";
    return path;
}

qint64 SnapshotWriter::write_bytes(const QString &filename, const QByteArray &bytes)
{
    QFile file(filename);
    // Truncate drops the old contents at open, before any byte is written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    return file.write(bytes);
}
