#include "panes/platform/UsbDeviceIds.h"

// DirectShow device paths already carry "vid_xxxx&pid_yyyy"; the maker match
// reads them from the device name, so nothing more is needed here.
QString usb_device_ids(const QString &)
{
    return QString();
}
