#pragma once
#include <QString>
#include <QVector>

// One entry of the file manager's folder tree. The path is the folder the
// entry stands for; the label is only what is shown (translated names in
// English mode), so nothing typed or shown ever becomes a path.
struct LibraryFolder
{
    QString label;
    QString path;
    bool root = false;
};

class LibraryTree
{
public:
    // The Library root of `language` under `location`, then its sub-folders
    // sorted by name ignoring case. Folders that lead outside the root (links)
    // are left out. Empty for a language without Library names or a missing root.
    static QVector<LibraryFolder> folders(const QString &location, const QString &language);

    // Shown name of a sub-folder: the Chinese folder names read in English
    // mode as "Image", "Micro-lesson", "Abstract" and "Video".
    static QString label(const QString &folderName, const QString &language);

    // True when `path` is `root` or lies below it, links resolved.
    static bool inside(const QString &root, const QString &path);
};
