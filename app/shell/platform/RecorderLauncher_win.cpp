/*
 * Opens Sollun.exe inside programDir through the desktop services' default handler for a
 * local-file URL.
 */
#include "RecorderLauncher.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool launchRecorder(const QString& programDir)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(programDir + QStringLiteral("/Sollun.exe")));
}

} // namespace platform
