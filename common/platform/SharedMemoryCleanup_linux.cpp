#include "SharedMemoryCleanup.h"

#include <QSharedMemory>

namespace platform {

// System V segments survive a kill -9 of their creator. Qt's detach removes a
// segment once its attach count drops to zero, and the kernel drops the
// attachments of dead processes, so attaching and detaching again frees
// exactly the abandoned segments: a live holder keeps the count above zero.
// The caller holds the single-instance semaphore, so no other instance is
// attaching meanwhile.
void releaseAbandonedSharedMemory(const QString& key)
{
    QSharedMemory probe(key);
    if (probe.attach(QSharedMemory::ReadOnly))
        probe.detach();
}

} // namespace platform
