#pragma once
// Writes an annotation screenshot into the Library's picture folder under the
// Library naming rule. Nothing is written unless a whole picture lands in the
// picture folder: no folder for the language, an empty picture or a failed
// write all leave the disk as it was and say why.
#include <QImage>
#include <QString>

class ScreenshotFile
{
public:
    enum Outcome { kSaved, kNoPictureFolder, kEmptyPicture, kWriteFailed };
    struct Result
    {
        Outcome outcome = kWriteFailed;
        QString path; // the file written, when saved
    };

    static Result save(const QImage &picture, const QString &format, const QString &namingmode,
                       const QString &namingsuffix, const QString &openfilepath, const QString &language);
};
