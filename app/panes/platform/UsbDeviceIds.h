#pragma once
// USB vendor and product ids of a video device as "vid_xxxx&pid_yyyy" (the
// form a Windows device path carries), or empty when unknown. One file per OS.
#include <QString>

QString usb_device_ids(const QString &device_name);
