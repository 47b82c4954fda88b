#pragma once
#include <QString>

class QImage;
struct SettingsValues;

// Saves a picture into the Library's picture folder, named by the naming
// rule with the chosen format as extension. The file appears only when it
// was written completely.
class LibraryPictureWriter
{
public:
    // The saved file's path; empty when nothing was saved: a null picture, no
    // picture folder for the language, a format without writer, a write error.
    static QString save(const QImage& image, const SettingsValues& settings);
    // Writes `image` to `path` in `format` through a temporary file.
    static bool write(const QImage& image, const QString& path, const QString& format);
};
