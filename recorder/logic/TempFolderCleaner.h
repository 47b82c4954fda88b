#pragma once
// Removes the "db" entries the recording library may leave in its scratch
// folder. Only direct entries of that folder are touched: a symbolic link is
// removed as a link (its target stays), sub-folders are emptied without
// following links, and a scratch folder that is itself a link is left alone.
#include <QString>
#include <QStringList>

namespace TempFolderCleaner {
// Returns the names removed.
QStringList removeDbEntries(const QString &folder);
}
