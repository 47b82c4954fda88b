#pragma once

#include <string>

namespace platform {

// The USB vendor and product ids of a video device, as "vid_xxxx&pid_yyyy"
// in lower-case hex, the form device-name rules match on. Empty when the
// device is not a USB camera or its ids cannot be read. `systemRoot` lets a
// test point the lookup at a fake tree; one file per OS implements it.
std::string usbVidPidForDevice(const std::string &devicePath, const std::string &systemRoot = "/sys");

}  // namespace platform
