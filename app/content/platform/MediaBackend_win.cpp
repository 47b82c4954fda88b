#include "MediaBackend.h"

namespace platform {

// The Windows media back end copes without a sound device.
void prepareMediaPlayback() {}

} // namespace platform
