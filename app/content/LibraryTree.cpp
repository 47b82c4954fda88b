/*
 * Builds the folder tree entries. The Library root of a language comes first, then its direct
 * sub-folders whose resolved paths stay under it, with English labels for known Chinese names.
 */
#include "LibraryTree.h"

#include "AppPaths.h"

#include <QDir>
#include <QFileInfo>

QVector<LibraryFolder> LibraryTree::folders(const QString &location, const QString &language)
{
    QVector<LibraryFolder> out;
    const QString rootPath =
        AppPaths::libraryFolder(AppPaths::trimTrailingSeparators(location), language, AppPaths::LibraryRole::Root);
    if (rootPath.isEmpty() || !QFileInfo(rootPath).isDir())
        return out;
    // The root's label is its Library name without the first character.
    out.append({AppPaths::libraryName(language, AppPaths::LibraryRole::Root).mid(1), rootPath, true});
    const QDir root(rootPath);
    const QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        const QString path = root.filePath(name);
        // A link that resolves outside the root, or fails to resolve, is skipped.
        if (inside(rootPath, path))
            out.append({label(name, language), path, false});
    }
    return out;
}

QString LibraryTree::label(const QString &folderName, const QString &language)
{
    // Every other language shows the folder names unchanged.
    if (language != QLatin1String("English"))
        return folderName;
    static const struct
    {
        const char *chinese;
        const char *english;
    } kNames[] = {{"图片", "Image"}, {"微课", "Micro-lesson"}, {"文摘", "Abstract"}, {"视频", "Video"}};
    for (const auto &n : kNames)
        if (folderName == QString::fromUtf8(n.chinese))
            return QString::fromLatin1(n.english);
    return folderName;
}

bool LibraryTree::inside(const QString &root, const QString &path)
{
    const QString r = QFileInfo(root).canonicalFilePath();
    const QString p = QFileInfo(path).canonicalFilePath();
    if (r.isEmpty() || p.isEmpty())
        return false;
    // The appended '/' keeps a sibling such as "root2" from passing as inside "root"; canonical
    // paths resolve links and come back empty for missing paths.
    return p == r || p.startsWith(r + QLatin1Char('/'));
}
