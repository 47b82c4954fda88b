/*
 * Carries out the thumbnail menu's file operations. Each one first checks that the source is a
 * regular file and that the target is free. It returns Missing or Clash without touching anything.
 * Otherwise it calls the matching QFile function and turns a refusal into Failed. Moving is a
 * rename into the folder under the same file name.
 */
#include "FileActions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool present(const QString &path)
{
    const QFileInfo info(path);
    // A dangling symlink does not exist but still holds the name, so it counts as taken.
    return info.exists() || info.isSymLink();
}

FileActions::Result checked(const QString &path, const QString &target)
{
    FileActions::Result r;
    r.source = path;
    r.target = target;
    // isFile is false for a folder as well, so a folder passed in reports Missing.
    if (!QFileInfo(path).isFile())
        r.outcome = FileActions::Outcome::Missing;
    else if (!target.isEmpty() && present(target))
        r.outcome = FileActions::Outcome::Clash;
    else
        r.outcome = FileActions::Outcome::Done;
    return r;
}

QString targetIn(const QString &path, const QString &folder)
{
    // For example, "/a/b.png" into "/c" gives "/c/b.png".
    return QDir(folder).filePath(QFileInfo(path).fileName());
}

} // namespace

FileActions::Result FileActions::moveToTrash(const QString &path)
{
    // An empty target skips the clash test. On success, QFile::moveToTrash fills r.target with the
    // file's place in the trash.
    Result r = checked(path, QString());
    if (r.ok() && !QFile::moveToTrash(path, &r.target))
        r.outcome = Outcome::Failed;
    return r;
}

// QFile::rename and QFile::copy refuse an existing target themselves, so a
// file that appears between the check and the call is not replaced either.
FileActions::Result FileActions::moveInto(const QString &path, const QString &folder)
{
    return rename(path, targetIn(path, folder));
}

FileActions::Result FileActions::copyInto(const QString &path, const QString &folder)
{
    Result r = checked(path, targetIn(path, folder));
    if (r.ok() && !QFile::copy(path, r.target))
        r.outcome = Outcome::Failed;
    return r;
}

FileActions::Result FileActions::rename(const QString &path, const QString &newPath)
{
    Result r = checked(path, newPath);
    if (r.ok() && !QFile::rename(path, newPath))
        r.outcome = Outcome::Failed;
    return r;
}
