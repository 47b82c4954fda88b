#include "DesktopOpener.h"

#include "LogCategories.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

bool openWithDesktop(const QString &localPath)
{
    if (localPath.isEmpty() || !QFileInfo::exists(localPath))
        return false;
    // xdg-open picks the desktop's own handler (file browser for a folder).
    // A path that starts with "-" must not read as an option.
    const QString path = QFileInfo(localPath).absoluteFilePath();
    const bool started = QProcess::startDetached(QStringLiteral("xdg-open"), {path});
    qCDebug(lcContent) << "path" << path << (started ? "opened" : "not opened");
    return started;
}

} // namespace platform
