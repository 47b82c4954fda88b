#include "RecorderLauncher.h"

#include "LogCategories.h"
#include <QProcess>

namespace platform {

// Started directly, never through a shell, so the folder name cannot turn
// into a command line.
bool launchRecorder(const QString& programDir)
{
    const QString program = programDir + QStringLiteral("/Sollun");
    const bool started = QProcess::startDetached(program, QStringList());
    if (!started)
        qCDebug(lcShell) << "recorder not started" << program;
    return started;
}

} // namespace platform
