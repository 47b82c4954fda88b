/*
 * Reads and writes the settings file through SaveSettings at the path AppPaths gives, logs
 * failures to lcShell, and creates the folders the settings and Library rely on.
 */
#include "SettingsStore.h"

#include "AppPaths.h"
#include "LogCategories.h"
#include "SaveSettings.h"

#include <QDir>

void SettingsStore::make_folders(const QString& language)
{
    // mkpath also creates any missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(AppPaths::settingsFolder());
    if (AppPaths::hasLibraryNames(language))
        AppPaths::makeLibraryTree(AppPaths::defaultLibraryLocation(), language);
}

void SettingsStore::read(SettingsValues& values)
{
    const QString path = AppPaths::settingsFile();
    qCDebug(lcShell) << "read_path" << path;
    const SaveSettings::ReadResult r = SaveSettings::read(path, values);
    // Failures are only logged. Any field the failed read did not set keeps the value the caller
    // passed in.
    switch (r.status) {
    case SaveSettings::ReadStatus::Ok: break;
    case SaveSettings::ReadStatus::CannotOpen:
        qCDebug(lcShell) << "Error: Cannot read file " << path << ": " << r.message;
        break;
    default: qCDebug(lcShell) << "Error: Failed to parse file " << path << r.message; break;
    }
    qCDebug(lcShell) << "路径" << values.openfilepath;
    // Runs even when reading failed, so the Library location always passes through
    // checkedLibraryLocation.
    values.openfilepath = AppPaths::checkedLibraryLocation(values.openfilepath, values.language);
}

bool SettingsStore::write(const SettingsValues& values)
{
    QString error;
    const bool ok = SaveSettings::write(AppPaths::settingsFile(), values, &error);
    if (!ok)
        qCDebug(lcShell) << "Error: Cannot write file: " << error;
    // This line is logged whether or not the write succeeded.
    qCDebug(lcShell) << "写了！！！！................";
    return ok;
}
