/*
 * On Linux, the system backend is the V4L2 backend over the system device interface and /dev.
 */
#include "CaptureBackend.h"
#include "V4l2Backend.h"

namespace capture {

std::shared_ptr<CaptureBackend> makeSystemBackend()
{
    return std::make_shared<V4l2Backend>();
}

}  // namespace capture
