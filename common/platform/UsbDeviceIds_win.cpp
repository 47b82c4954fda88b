#include "UsbDeviceIds.h"

namespace platform {

// DirectShow device paths already carry "vid_xxxx&pid_yyyy"; the maker match
// reads them from the device name, so nothing more is needed here.
std::string usbVidPidForDevice(const std::string &, const std::string &)
{
    return {};
}

}  // namespace platform
