/*
 * Builds every settings and Library path from one user data root, so the main program and the
 * recorder reach the same files. The Library functions build on each other: libraryName gives one
 * folder name, libraryFolder and libraryFolders join names to a location, and makeLibraryTree,
 * libraryTreeIncomplete and checkedLibraryLocation test or create that list of folders.
 */
#include "AppPaths.h"

#include "platform/AppPathsPlatform.h"

#include <QDir>
#include <QFileInfo>

namespace AppPaths {

QString baseFolder()
{
    return AppPathsPlatform::userDataRoot() + QLatin1Char('/') + QLatin1String(kSettingsWord);
}

QString settingsFolder()
{
    // The trailing slash lets settingsFile and cameraMemoryFile append a bare file name.
    return baseFolder() + QStringLiteral("/WirelessConfig/");
}

QString settingsFile()
{
    return settingsFolder() + QStringLiteral("saveset.xml");
}

QString cameraMemoryFile()
{
    return settingsFolder() + QStringLiteral("config.xml");
}

QString defaultLibraryLocation()
{
    return baseFolder() + QStringLiteral("/Data");
}

bool hasLibraryNames(const QString &language)
{
    return language == QLatin1String("English") || language == QLatin1String("Chinese");
}

QString libraryName(const QString &language, LibraryRole role)
{
    // Both arrays are indexed by the LibraryRole value, so their order must follow the enum.
    static const char *const english[] = {"/Library", "/Video", "/Image", "/Micro-lesson", "/Abstract"};
    static const char *const chinese[] = {"/资料库", "/视频", "/图片", "/微课", "/文摘"};
    const int i = static_cast<int>(role);
    if (language == QLatin1String("English"))
        return QString::fromUtf8(english[i]);
    if (language == QLatin1String("Chinese"))
        return QString::fromUtf8(chinese[i]);
    return QString();
}

QString libraryFolder(const QString &location, const QString &language, LibraryRole role)
{
    if (!hasLibraryNames(language))
        return QString();
    const QString root = location + libraryName(language, LibraryRole::Root);
    // For example, location "/data", "English" and Image give "/data/Library/Image".
    return role == LibraryRole::Root ? root : root + libraryName(language, role);
}

QStringList libraryFolders(const QString &location, const QString &language)
{
    QStringList out;
    if (!hasLibraryNames(language))
        return out;
    for (LibraryRole r : {LibraryRole::Root, LibraryRole::Video, LibraryRole::Image,
                          LibraryRole::MicroLesson, LibraryRole::Abstract})
        out << libraryFolder(location, language, r);
    return out;
}

bool makeLibraryTree(const QString &location, const QString &language)
{
    const QStringList folders = libraryFolders(location, language);
    if (folders.isEmpty())
        return false;
    bool all = true;
    for (const QString &f : folders) {
        // A failure does not stop the loop, so the rest of the tree is still created.
        if (!QFileInfo(f).isDir() && !QDir().mkpath(f))
            all = false;
        // This check is repeated after mkpath, so a folder counts only when it is really a
        // directory, for example not when a file of that name is in the way.
        if (!QFileInfo(f).isDir())
            all = false;
    }
    return all;
}

bool libraryTreeIncomplete(const QString &location, const QString &language)
{
    const QStringList folders = libraryFolders(location, language);
    // A language without names gives an empty list, so the result is false and the stored location
    // is kept.
    for (const QString &f : folders)
        if (!QFileInfo(f).isDir())
            return true;
    return false;
}

QString checkedLibraryLocation(const QString &stored, const QString &language)
{
    if (stored.isEmpty())
        return defaultLibraryLocation();
    if (libraryTreeIncomplete(stored, language))
        return defaultLibraryLocation();
    return stored;
}

QString trimTrailingSeparators(QString path)
{
    // For example, "C:\Data//" becomes "C:\Data", and a path made only of separators becomes
    // empty.
    while (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return path;
}

} // namespace AppPaths
