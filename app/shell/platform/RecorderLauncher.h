#pragma once
#include <QString>

namespace platform {

// Starts the recorder program that lies in `programDir`, detached and without
// arguments; the caller keeps no handle. Returns false when it could not be
// started (nobody is told; the recorder reports its own problems).
bool launchRecorder(const QString& programDir);

} // namespace platform
