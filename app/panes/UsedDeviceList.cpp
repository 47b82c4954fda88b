/*
 * Keeps the names of devices in use as a plain list. add allows duplicates, remove drops every
 * copy, and filter keeps the order of the devices left.
 */
#include "panes/UsedDeviceList.h"

#include "panes/PanesLog.h"

void UsedDeviceList::add(const QString &device_name)
{
    // Adding the same name twice keeps two entries, and a single remove clears both.
    m_names.append(device_name);
}

void UsedDeviceList::remove(const QString &device_name)
{
    qCDebug(lcPanes) << "remove" << device_name;
    m_names.removeAll(device_name);
}

bool UsedDeviceList::contains(const QString &device_name) const
{
    return m_names.contains(device_name);
}

QList<CameraDevice> UsedDeviceList::filter(const QList<CameraDevice> &devices) const
{
    qCDebug(lcPanes) << "check_usb_used_list";
    QList<CameraDevice> free;
    for (const CameraDevice &d : devices) {
        // Names are compared by exact string equality.
        if (contains(d.device_name)) {
            qCDebug(lcPanes) << "已使用USB" << d.device_name;
            continue;
        }
        free.append(d);
    }
    return free;
}
