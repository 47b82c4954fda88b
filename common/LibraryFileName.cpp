/*
 * Builds base names for new Library files: either a local time stamp, or a prefix with a counter
 * one above the highest already present. It then adds an extension, with a numeric suffix added
 * until the path is free.
 */
#include "LibraryFileName.h"

#include <QDateTime>
#include "LogCategories.h"
#include <QDir>
#include <QFileInfo>

namespace {
QString time_stamp_name()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss-zzz"));
}

int number_of_entry(const QString &name)
{
    // Everything after the first dot is extension (also "x.backup.jpg"); the
    // number is what follows the last underscore of the rest.
    const QString stem = name.section(QLatin1Char('.'), 0, 0);
    // "Varnel_0012.jpg" gives stem "Varnel_0012" and 12. With no underscore the whole stem is
    // tried, and text that is not a number counts as 0.
    const QString digits = stem.mid(stem.lastIndexOf(QLatin1Char('_')) + 1);
    bool ok = false;
    const int n = digits.toInt(&ok, 10);
    return ok ? n : 0;
}
} // namespace

int library_highest_number(const QStringList &entry_names, const QString &prefix)
{
    // The underscore keeps prefix "Var" from matching "Varnel_0003".
    const QString lead = prefix + QLatin1Char('_');
    int highest = 0;
    for (const QString &name : entry_names) {
        if (!name.startsWith(lead, Qt::CaseSensitive))
            continue;
        qCDebug(lcCommon) << "filename" << name;
        highest = qMax(highest, number_of_entry(name));
    }
    return highest;
}

QString library_counter_text(int n)
{
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

QString make_library_file_name(const QString &folder, const QString &mode, const QString &prefix)
{
    if (mode == QLatin1String("time"))
        return folder + time_stamp_name();
    // Default filter and sort: files and sub-folders alike, hidden ones left out.
    const QStringList entries = QDir(folder).entryList();
    // folder is prepended as is, so it must end with a separator; with Varnel_0010 present this
    // gives Varnel_0011.
    return folder + prefix + QLatin1Char('_') + library_counter_text(library_highest_number(entries, prefix) + 1);
}

QString make_unique_library_path(const QString &folder, const QString &mode, const QString &prefix,
                                 const QString &extension)
{
    const QString base = make_library_file_name(folder, mode, prefix);
    const QString dot_ext = QLatin1Char('.') + extension;
    QString path = base + dot_ext;
    for (int k = 2; QFileInfo::exists(path); ++k)
        path = base + QLatin1Char('_') + QString::number(k) + dot_ext;
    return path;
}
