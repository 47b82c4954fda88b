#include "SharedMemoryCleanup.h"

namespace platform {

// Named shared memory on Windows disappears with the last handle, so a killed
// instance leaves nothing behind.
void releaseAbandonedSharedMemory(const QString&) {}

} // namespace platform
