#pragma once
// Files the content suites set up and inspect: the desktop's trash under a
// data folder, and a fake desktop opener that writes down its arguments.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace content_test {

// Names of the files in the freedesktop trash under `dataHome`, sorted.
inline QStringList trashedFiles(const QString &dataHome)
{
    QStringList out;
    QDirIterator it(dataHome + "/Trash/files", QDir::Files);
    while (it.hasNext())
        out << QFileInfo(it.next()).fileName();
    out.sort();
    return out;
}

// An executable "xdg-open" in `binDir` that appends one line per call to
// `record`: every argument in brackets.
inline bool writeFakeOpener(const QString &binDir, const QString &record)
{
    QFile script(binDir + "/xdg-open");
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done >> '%1'\necho >> '%1'\n")
                     .arg(record)
                     .toUtf8());
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace content_test
