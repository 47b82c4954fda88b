#pragma once
// Writes a picture into a Library folder under the naming rule. The file is
// written to a temporary name and renamed into place only when complete, so a
// failed or partial write never leaves a file that looks saved.
#include <QImage>
#include <QString>

class SnapshotWriter
{
public:
    static const char *const kNoCamera;  // "null"
    static const char *const kFailed;    // "errno"

    // Picture folder of the Library for a language, with a trailing "/";
    // empty for a language without folder names.
    static QString picture_folder(const QString &library_root, const QString &language);

    // Saves image as format into folder (which must exist). Returns the full
    // path, or "errno" with the reason in *error.
    static QString write(const QImage &image, const QString &folder, const QString &naming_mode,
                         const QString &prefix, const QString &format, QString *error = nullptr);

    // Writes bytes over filename; the count written, or -1.
    static qint64 write_bytes(const QString &filename, const QByteArray &bytes);
};
