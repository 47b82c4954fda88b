#pragma once
// One attached video device as the panes and the device chooser see it.
#include <QList>
#include <QString>

struct CameraDevice
{
    QString device_name;  // what the camera library opens (QCameraInfo::deviceName)
    QString description;  // shown to the user; carries the model name
    QString usb_ids;      // "vid_xxxx&pid_yyyy" when the platform knows it, else empty

    bool operator==(const CameraDevice &o) const
    {
        return device_name == o.device_name && description == o.description && usb_ids == o.usb_ids;
    }
};
