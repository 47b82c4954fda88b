#pragma once
// The pane side the device chooser talks to: a camera pane or the scan
// window's pane. The chooser only starts, closes or lists through it.
#include <QList>
#include <QString>

#include "panes/CameraDevice.h"

class CameraChooserClient
{
public:
    virtual ~CameraChooserClient() = default;
    virtual void start_wifi_camera(QString ip) = 0;
    virtual void start_usb_camera(QString usb_dev_name) = 0;
    virtual void close_camera() = 0;
    virtual void camera_no_image(int camera_type) = 0;
    // Attached devices not used by another pane, for the chooser's list.
    virtual QList<CameraDevice> usable_cameras() = 0;
};
