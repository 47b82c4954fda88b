/*
 * Scans the folder's direct entries in name order and deletes each whose suffix is db, returning
 * the names that went. An empty path, a path that is not a folder, or a folder that is a link
 * gives an empty list.
 */
#include "TempFolderCleaner.h"

#include "LogCategories.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList TempFolderCleaner::removeDbEntries(const QString &folder)
{
    QStringList removed;
    const QFileInfo root(folder);
    if (folder.isEmpty() || root.isSymLink() || !root.isDir())
        return removed;
    const QDir dir(folder);
    // System lists dangling links too; "." and ".." never come back.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &fi : entries) {
        qCDebug(lcRecorder) << "fi.suffix()" << fi.suffix();
        // suffix() is the text after the last dot, so a.b.db matches and a folder named x.db is
        // removed whole.
        if (fi.suffix() != QLatin1String("db"))
            continue;
        const QString name = fi.fileName();
        if (name.contains(QLatin1Char('/')) || name == QLatin1String("..") || name == QLatin1String("."))
            continue;
        const QString path = dir.absoluteFilePath(name);
        bool ok;
        if (fi.isSymLink() || !fi.isDir())
            ok = QFile::remove(path); // unlinks the entry itself, never a link's target
        else
            ok = QDir(path).removeRecursively(); // does not descend through links
        // A failed removal is left out of the list without stopping the scan.
        if (ok)
            removed << name;
    }
    return removed;
}
