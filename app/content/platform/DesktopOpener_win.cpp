/*
 * Opens an existing local path through the desktop's URL handler as a file URL; empty or missing
 * paths return false.
 */
#include "DesktopOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

bool openWithDesktop(const QString &localPath)
{
    if (localPath.isEmpty() || !QFileInfo::exists(localPath))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(localPath));
}

} // namespace platform
