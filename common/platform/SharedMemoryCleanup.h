#pragma once
#include <QString>

namespace platform {

// Frees the single-instance memory segment named `key` when no running
// process holds it any more. A process killed without cleanup can leave such
// a segment behind on systems where segments outlive their processes; a
// segment that a running process still holds is left alone.
void releaseAbandonedSharedMemory(const QString& key);

} // namespace platform
