#pragma once
#include <QString>

namespace platform {

// Opens a local file with its default program, or a folder in the desktop's
// file browser. The path is handed over as one argument, never through a
// command line or a shell. False when nothing could be started.
bool openWithDesktop(const QString &localPath);

} // namespace platform
